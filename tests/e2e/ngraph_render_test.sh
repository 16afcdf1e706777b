#!/bin/sh
# Ngraph read-back: every sample converted in batch mode must load in
# Ngraph, and so must a table of well-formed records with every pen from 0
# to 10 and text angles both ways, in both colour modes. ngraph-gtk renders
# a GRA file to PNG without a display through its script mode; it always
# exits with 0 and reports a GRA file it stops reading on standard error
# with lines beginning "merge:", so those lines and a missing or empty
# picture are the failures. Batch mode must not warn of such a line either.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
source=$2
if ! command -v ngraph >/dev/null 2>&1; then
  echo "FAIL: ngraph (Debian package ngraph-gtk) is not installed" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/samples/*.V5 "$work"/
cd "$work"
mkdir home  # Ngraph keeps its settings under HOME

# Every record kind with every pen; the text records in both forms, the
# ten-token form with each angle.
for pen in 0 1 2 3 4 5 6 7 8 9 10; do
  y=$((1000 + pen * 1500))
  printf 'L 1000 %d 5000 %d %d %d\r\n' "$y" "$y" $((pen % 5)) "$pen"
  printf 'A 7000 %d 500 0 90 0 %d\r\n' "$y" "$pen"
  printf 'C 9000 %d 500 1 %d\r\n' "$y" "$pen"
  printf 'B 3 10000 %d 11000 %d 12000 %d 2 %d\r\n' "$y" $((y + 500)) "$y" "$pen"
  printf 'K 13000 %d 0041 350 350 0 0 %d\r\n' "$y" "$pen"
  printf 'K 13500 %d 3021 350 350 0 0 %d\r\n' "$y" "$pen"
  x=14000
  for angle in 0 30 90 -30 -90; do
    printf 'K %d %d 0042 350 350 %s 0 %d X\r\n' "$x" "$y" "$angle" "$pen"
    x=$((x + 500))
  done
done > PENS.V5

failed=0
# Converts $1.V5 with the options that follow into $2.GRA and renders it.
check() {
  plot=$1
  name=$2
  shift 2
  "$morva" --batch --quiet -o "$name.GRA" "$@" "$plot.V5" 2>"$name.warn"
  if [ -s "$name.warn" ]; then
    echo "FAIL: morva warned on $plot.V5 $*:" >&2
    cat "$name.warn" >&2
    failed=1
  fi
  cat > "$name.nsc" <<SCRIPT
new merge file=$work/$name.GRA
new gra2cairofile format=png file=$work/$name.png
new gra device=gra2cairofile:0 draw_obj=merge
gra::open
gra::draw
gra::close
SCRIPT
  HOME="$work/home" timeout 120 ngraph -i "$name.nsc" >"$name.out" 2>"$name.err" </dev/null || {
    echo "FAIL: ngraph did not finish on $name.GRA" >&2
    failed=1
  }
  if grep -q '^merge:' "$name.err"; then
    echo "FAIL: Ngraph refused $name.GRA:" >&2
    grep '^merge:' "$name.err" >&2
    failed=1
  fi
  if [ ! -s "$name.png" ]; then
    echo "FAIL: no picture rendered from $name.GRA" >&2
    cat "$name.err" >&2
    failed=1
  fi
}

for plot in *.V5; do
  [ "$plot" = PENS.V5 ] && continue
  check "${plot%.V5}" "${plot%.V5}"
done
check PENS PENS-colour --color-mode=1
check PENS PENS-mono --color-mode=0
exit $failed
