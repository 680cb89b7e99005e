* for halde: the first line chooses the processor
        PSHX
