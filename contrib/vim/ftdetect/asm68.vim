" SPDX-License-Identifier: MIT
" File-type detection for the sources of vorik and halde. Other assemblers' .asm files keep
" the file type Vim gives them: a .asm file is asm68 only when one of its first five lines
" holds "asmsyntax=asm68" (Vim's own rule for .asm files), or when it lies in one of the
" folders of g:asm68_folders or below them.

function! s:Asm68Folder(file) abort
  for folder in get(g:, 'asm68_folders', [])
    let root = fnamemodify(resolve(expand(folder)), ':p')
    if root !~# '/$'
      let root .= '/'
    endif
    if stridx(a:file, root) == 0
      return 1
    endif
  endfor
  return 0
endfunction

" Vim's plugin for its own 'asm' file type leaves no b:undo_ftplugin behind, so its
" b:did_ftplugin would keep ours from loading.
function! s:Asm68Detect(file) abort
  if &filetype ==# 'asm68' || !s:Asm68Folder(fnamemodify(resolve(a:file), ':p'))
    return
  endif
  if exists('b:did_ftplugin') && !exists('b:undo_ftplugin')
    unlet b:did_ftplugin
  endif
  setlocal filetype=asm68
endfunction

autocmd BufNewFile,BufRead *.asm call s:Asm68Detect(expand('<afile>'))
