" SPDX-License-Identifier: MIT
" asm68-lsp in Vim with the vim-lsp plugin: put this in your vimrc.
" The file type asm68 comes from the Vim files in contrib/vim (see the manual).
if executable('asm68-lsp')
  augroup asm68_lsp
    autocmd!
    autocmd User lsp_setup call lsp#register_server({
          \ 'name': 'asm68-lsp',
          \ 'cmd': {server_info -> ['asm68-lsp']},
          \ 'allowlist': ['asm68'],
          \ 'initialization_options': {'cpu': '6801'},
          \ 'workspace_config': {'asm68': {'cpu': '6801'}},
          \ })
  augroup END
endif
