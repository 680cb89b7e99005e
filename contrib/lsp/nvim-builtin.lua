-- SPDX-License-Identifier: MIT
-- asm68-lsp in Neovim without nvim-lspconfig: put this in init.lua.
-- Neovim 0.8 and later: vim.lsp.start() reuses the server for every asm68 buffer.
vim.api.nvim_create_autocmd('FileType', {
  pattern = 'asm68',
  callback = function(args)
    local config = {
      name = 'asm68-lsp',
      cmd = { 'asm68-lsp' },
      root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(args.buf), ':p:h'),
      init_options = { cpu = '6801' },  -- or '6800' for halde
    }
    if vim.lsp.start then
      vim.lsp.start(config)
    else  -- Neovim 0.7
      local client = vim.lsp.start_client(config)
      if client then vim.lsp.buf_attach_client(args.buf, client) end
    end
  end,
})
-- Formatting: vim.lsp.buf.format() from Neovim 0.8 (a visual selection formats its lines from
-- 0.9); in 0.7 vim.lsp.buf.formatting_sync() and, for a selection, vim.lsp.buf.range_formatting().
-- Reference counts above the labels: vim.lsp.codelens.refresh().
-- Inlay hints (address and bytes of each line), Neovim 0.10 and later:
--   vim.lsp.inlay_hint.enable(true)
