-- SPDX-License-Identifier: MIT
-- asm68-lsp in Neovim with nvim-lspconfig: put this in init.lua (or a file it requires).
-- The file type asm68 comes from the Vim files in contrib/vim (see the manual).
local lspconfig = require('lspconfig')
local configs = require('lspconfig.configs')
if not configs.asm68 then
  configs.asm68 = {
    default_config = {
      cmd = { 'asm68-lsp' },
      filetypes = { 'asm68' },
      root_dir = lspconfig.util.root_pattern('Makefile', '.git'),
      single_file_support = true,
      -- The processor of every file that does not name its own: '6801' (vorik) or '6800' (halde).
      init_options = { cpu = '6801' },
      settings = { asm68 = { cpu = '6801' } },
    },
  }
end
lspconfig.asm68.setup({})
