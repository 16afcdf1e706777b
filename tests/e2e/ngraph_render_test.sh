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
NGRAPH_HOME=$work/home
. "$source/tests/e2e/ngraph_draw.sh"
# Has Ngraph draw $1.GRA into $1.png; its messages go to $1.err.
render() { ngraph_draw "$work/$1.GRA" "$work/$1.png"; }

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
  render "$name" || {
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

# Damaged records: the GRA line morva warns of must end with the text that
# Ngraph names where it stops (control characters shown as ? in both),
# also when the record holds line ends of its own.
damaged() {
  name=$1
  printf "$2" > "$name.V5"
  "$morva" --batch --quiet -o "$name.GRA" "$name.V5" 2>"$name.warn" || true
  warned=$(sed -n "s/.* gives the GRA line '\(.*\)', at which Ngraph stops reading .*/\1/p" "$name.warn")
  render "$name" || true
  refused=$(sed -n "s/^merge: illegal GRA format \`\(.*\)'\.\$/\1/p" "$name.err")
  refused=$(printf '%s' "$refused" | tr '\000-\037\177' '?')
  case $warned in
    ?*"$refused" | "$refused") [ -n "$refused" ] && return ;;
  esac
  echo "FAIL: $name: morva warned of '$warned', Ngraph stopped at '$refused'" >&2
  cat "$name.warn" "$name.err" >&2
  failed=1
}
damaged EMPTY 'L 0 0 1 1 0 1\r\nC 0 0  0 1\r\nL 0 0 1 1 0 1\r\n'
damaged LINE-ENDS 'L 0 0 1 1 0 1\r\nC 0 0 \v\n\r\nL 0 0 1 1 0 1\r\n'
damaged EXPONENT 'L 1E+20 0 1 1 0 1\r\n'
exit $failed
