# A minimal peer for the benchmark: translates only the L and C records of a
# plot file into GRA lines (margins 0, default pen tables), with the
# attribute line on change, the way the converter writes them.
BEGIN {
  ORS = "\r\n"; RS = "\r\n"
  split("20 30 40 60 80 100 120", width, " ")
  split("0 1 4 5 2 3 6", colour, " ")
  split("0 2 1 3 3", gratype, " ")
  print " Ngraph GRA file"
  print "Creator: MORVA Ver 1.00"
}
$1 == "L" || $1 == "C" {
  attr = "A,4," gratype[$(NF - 1) + 1] "," width[$NF] "," colour[$NF] ",0,"
  if (attr != last) { print attr; last = attr }
  if ($1 == "L") print "L,4," int($2) "," int($3) "," int($4) "," int($5) ","
  else print "C,4," int($2) "," int($3) "," $4 ",0,"
}
END { print "%,-1,Graphics end,"; print "E,0," }
