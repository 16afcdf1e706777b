#!/bin/sh
# Ngraph read-back: every sample converted in batch mode must load in
# Ngraph. ngraph-gtk renders a GRA file to PNG without a display through
# its script mode; it always exits with 0 and reports a GRA file it cannot
# read on standard error with lines beginning "merge:", so those lines and
# a missing or empty picture are the failures.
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

failed=0
for plot in *.V5; do
  name=${plot%.V5}
  "$morva" --batch --quiet "$plot"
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
done
exit $failed
