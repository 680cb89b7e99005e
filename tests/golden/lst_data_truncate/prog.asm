 FCB 1,2,3,4,5,6,7 a comment that runs past column seventy-nine
 FCB 1,2,3,4,X1 an item that is not defined, and a long comment
