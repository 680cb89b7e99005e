€ÿ nop été
 ‚ƒ hi
þ
 nop 
