 nop tab

 nop