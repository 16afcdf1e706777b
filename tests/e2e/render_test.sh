#!/bin/sh
# The rendered page against Ngraph's own: every sample and a table of
# generated pages is converted with --render to PNG and drawn by Ngraph
# through its cairo output at the same resolution, and the two pictures
# must agree dot for dot outside the characters and put each character's
# ink where Ngraph puts it (compare_pages.py prints the figures). Then the
# other formats (valid SVG, a PDF poppler renders, both with the
# characters as text), --from-gra, the name checks, the escapes that let
# Ngraph show every character, and flat memory while SVG is written.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
source=$2
for tool in ngraph pngtopnm pdftoppm pdftotext python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is not installed (ngraph-gtk, netpbm, poppler-utils, python3)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/samples/*.V5 "$work"/
cd "$work"
mkdir home
NGRAPH_HOME=$work/home
. "$source/tests/e2e/ngraph_draw.sh"
compare=$source/tests/e2e/compare_pages.py
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Generated pages. Every pen with lines, arcs both ways, circles and
# polylines, some of them reaching past the page's window.
for pen in 0 1 2 3 4 5 6 7 8 9 10; do
  y=$((1000 + pen * 1700))
  printf 'L 1000 %d 6000 %d %d %d\r\n' "$y" $((y + 400)) $((pen % 5)) "$pen"
  printf 'A 8000 %d 700 %d %d 0 %d\r\n' "$y" $((pen * 30 - 90)) $((pen * 25)) "$pen"
  printf 'C 10500 %d 600 1 %d\r\n' "$y" "$pen"
  printf 'B 4 12000 %d 13000 %d 14000 %d 15000 %d 2 %d\r\n' "$y" $((y + 800)) "$y" $((y + 800)) "$pen"
done > PENS.V5
printf 'C 10500 10500 15000 0 3\r\nL -2000 -2000 30000 30000 0 2\r\nA 0 21000 4000 0 90 0 4\r\n' >> PENS.V5
# Characters: Latin, kana, kanji, the backslash and kanji whose second
# Shift-JIS byte is one (0x955C, 0x835C), sizes and angles.
{
  x=1000
  for code in 0041 0067 0024 3021 2422 493D 253D 005C 3D3D; do
    printf 'K %d 2000 %s 350 350 0 0 1\r\n' "$x" "$code"
    x=$((x + 1500))
  done
  y=5000
  for size in 200 500 900 1400; do
    printf 'K 1000 %d 0042 %d %d 0 0 4\r\nK 4000 %d 3022 %d %d 0 0 2\r\n' "$y" "$size" "$size" "$y" "$size" "$size"
    y=$((y + 1800))
  done
  x=1000
  for angle in 0 30 90 45; do
    printf 'K %d 14000 0041 600 600 %s 0 3 X\r\nK %d 16000 3023 600 600 %s 0 5 X\r\n' "$x" "$angle" "$x" "$angle"
    x=$((x + 3000))
  done
} > TEXT.V5

# compare NAME PLOT OPTIONS...: converts PLOT.V5 into NAME.GRA with NAME.png
# rendered, has Ngraph draw NAME.GRA and compares the two.
compare_page() {
  name=$1
  plot=$2
  shift 2
  hidden=""
  case " $* " in *" --ngraph-escapes "*) ;; *) grep -q '[35]D\|005C' "$plot.V5" && hidden=--hidden-ok ;; esac
  "$morva" --batch --quiet -o "$name.GRA" --render="$work/$name.png" "$@" "$plot.V5" 2>"$name.warn" ||
    fail "$name: morva failed: $(cat "$name.warn")"
  ngraph_draw "$work/$name.GRA" "$work/$name-ngraph.png" 100
  grep -q '^merge:' "$name-ngraph.err" && fail "$name: Ngraph refused $name.GRA"
  pngtopnm "$name.png" >"$name.ppm"
  pngtopnm "$name-ngraph.png" >"$name-ngraph.ppm"
  figures=$(python3 "$compare" "$name-ngraph.ppm" "$name.ppm" "$name.GRA" 100 $hidden) ||
    fail "$name: the pages differ: $figures"
  echo "$name: $figures"
}

for plot in *.V5; do
  case $plot in PENS.V5 | TEXT.V5) continue ;; esac
  compare_page "${plot%.V5}" "${plot%.V5}"
done
compare_page pens-colour PENS --color-mode=1
compare_page pens-mono PENS --color-mode=0
compare_page pens-width PENS --width-mode=0 --line-width=80
compare_page pens-margins PENS --top-margin=-150 --left-margin=250
compare_page text-times TEXT --font=0 --style=0 --kanji-face=2
compare_page text-helvetica TEXT --font=1 --style=1 --kanji-face=3
compare_page text-courier TEXT --font=4 --style=3
compare_page text-escapes TEXT --ngraph-escapes

# The characters Ngraph leaves out: one warning per GRA file, naming the
# first one's line and character; none with the escapes, and the bytes
# doubled (the backslash itself four times) only then.
[ "$(grep -c 'warning: line 6 of .TEXT.V5. gives the character .表.' text-times.warn)" -eq 1 ] ||
  fail "no single warning of line 6 and 表: $(cat text-times.warn)"
[ "$(grep -c warning text-times.warn)" -eq 1 ] || fail "more than one warning: $(cat text-times.warn)"
[ -s text-escapes.warn ] && fail "warned with --ngraph-escapes: $(cat text-escapes.warn)"
printf 'K,-1,\225\134,\r\n' >want-plain
printf 'K,-1,\225\134\134,\r\nK,-1,\203\134\134,\r\nS,-1,\134\134\134\134,\r\n' >want-escaped
grep -a -c -F -f want-plain text-times.GRA >/dev/null || fail "the plain GRA file lacks 表 byte for byte"
for line in "K,-1,$(printf '\225\134\134'),$(printf '\r')" "K,-1,$(printf '\203\134\134'),$(printf '\r')" \
  "S,-1,$(printf '\134\134\134\134'),$(printf '\r')"; do
  grep -a -q -F "$line" text-escapes.GRA || fail "--ngraph-escapes did not write '$line'"
done

# SVG and PDF: a parser reads the SVG, poppler renders the PDF, and both
# hold the characters as text.
"$morva" --batch --quiet -o textpage.GRA --render="$work/text.svg" TEXT.V5 2>/dev/null
"$morva" --batch --quiet -o textpage2.GRA --render="$work/text.pdf" TEXT.V5 2>/dev/null
python3 - text.svg <<'PY' || fail "the SVG page is not what it should be"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
texts = ''.join(t.text or '' for t in root.iter('{http://www.w3.org/2000/svg}text'))
for c in 'Ag$亜あ表ソ\\十B唖':
    assert c in texts, c
PY
pdftoppm -r 20 -png text.pdf text-pdf >/dev/null 2>&1 && [ -s text-pdf-1.png ] ||
  fail "pdftoppm did not render the PDF page"
pdftotext text.pdf text-pdf.txt
for c in 亜 表 ソ B; do
  grep -q "$c" text-pdf.txt || fail "the PDF page holds no text '$c'"
done

# --from-gra draws what batch mode draws; the name checks of every output.
"$morva" --render="$work/again.png" --from-gra=pens-colour.GRA --quiet ||
  fail "--from-gra failed"
cmp -s again.png pens-colour.png || fail "--from-gra drew another page than batch mode"
expect() {
  want=$1
  shift
  status=0
  "$morva" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$want" ] || fail "morva $* exited with $status, not $want: $(cat err.txt)"
}
expect 2 --render="$work/again.png" --from-gra=pens-colour.GRA
expect 0 --render="$work/again.png" --from-gra=pens-colour.GRA --force
expect 2 --render=pens-colour.GRA --from-gra=pens-colour.GRA --force
# No page is made among the devices, as no other output is.
expect 2 --render=/dev/shm/morva-render-test.png --from-gra=pens-colour.GRA
[ -e /dev/shm/morva-render-test.png ] && rm -f /dev/shm/morva-render-test.png &&
  fail "--from-gra made a page in /dev"
expect 2 --batch --render=PENS.V5 PENS.V5
expect 2 --batch --force -o page.GRA --render=page.GRA PENS.V5
expect 2 --batch --render=page.gif PENS.V5
expect 2 --render=page.png PENS.V5
expect 1 --render=page.svg --from-gra=PENS.V5
[ -e page.svg ] && fail "a page was left of a file that is no GRA file"
printf ' Ngraph GRA file\r\nx\r\nL,4,0,0,100,100,\r\nL,4,0,0,1E+20,0,\r\nL,4,0,0,5,5,\r\n' >STOP.GRA
expect 0 --render=stop.svg --from-gra=STOP.GRA
grep -q "line 4 of 'STOP.GRA', 'L,4,0,0,1E+20,0,', is one at which Ngraph stops" err.txt ||
  fail "no warning of the refused line: $(cat err.txt)"
[ "$(grep -c '<path' stop.svg)" -eq 1 ] || fail "the drawing went on past the refused line"
expect 0 --batch --quiet --force --render="$work/multi.svg" arc.V5 line.V5
[ -s multi-1.svg ] && [ -s multi-2.svg ] || fail "no page per plot file (multi-1.svg, multi-2.svg)"

# Memory stays flat while the SVG page is written: a plot file four times
# as large takes no more than a little more.
python3 "$source/bench/make_plot_file.py" small.V5 6
python3 "$source/bench/make_plot_file.py" large.V5 24
# (A sanitizer's quarantine would hold freed memory back.)
peak() {
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0 \
    /usr/bin/time -f %M -o "$1.kb" "$morva" --batch --quiet -j 1 -o "$1.GRA" --render="$work/$1.svg" "$1.V5" 2>/dev/null
  cat "$1.kb"
}
small=$(peak small)
large=$(peak large)
echo "peak memory rendering SVG: $small kB for 6 MB, $large kB for 24 MB"
[ "$large" -le $((small + small / 4 + 8192)) ] ||
  fail "peak memory grew from $small kB to $large kB with the plot file"
exit $failed
