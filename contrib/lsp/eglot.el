;; SPDX-License-Identifier: MIT
;;; asm68-lsp in Emacs with eglot (built in from Emacs 29): put this in your init file.
;; A major mode for the sources, so that other assemblers' files keep theirs; choose it with
;; a first line "* -*- mode: asm68 -*-" or with auto-mode-alist for your folders.
(define-derived-mode asm68-mode asm-mode "asm68"
  "Sources of the vorik and halde cross assemblers."
  (setq-local comment-start "* ")
  (setq-local asm-comment-char ?*))
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs
               '(asm68-mode . ("asm68-lsp" :initializationOptions (:cpu "6801")))))
(add-hook 'asm68-mode-hook #'eglot-ensure)
