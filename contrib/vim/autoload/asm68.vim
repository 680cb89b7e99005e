" SPDX-License-Identifier: MIT
" Functions shared by the asm68 syntax and file-type plugins.

" The processor of the current buffer: '6800' (halde) or '6801' (vorik). b:asm68_cpu decides,
" then a first line that names halde (the examples' habit), then g:asm68_cpu; vorik's otherwise.
function! asm68#cpu() abort
  if exists('b:asm68_cpu')
    return b:asm68_cpu ==# '6800' ? '6800' : '6801'
  endif
  if getline(1) =~? '\<halde\>'
    return '6800'
  endif
  return get(g:, 'asm68_cpu', '6801') ==# '6800' ? '6800' : '6801'
endfunction
