#!/bin/sh
# Converts every sample plot file in batch mode and compares the GRA files
# byte for byte with the golden ones: once with the default settings, and
# the chart once more with every setting given as an option; and the
# preview of every sample, dot for dot as the golden PNG files have it.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
source=$2
golden="$source/tests/e2e/golden"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/samples/*.V5 "$work"/
cd "$work"

failed=0
check() {  # check GOLDEN_NAME GRA_FILE
  if ! cmp "$golden/$1" "$2"; then
    echo "FAIL: $2 differs from golden/$1" >&2
    failed=1
  fi
}

for plot in *.V5; do
  name=${plot%.V5}
  "$morva" --batch --quiet "$plot"
  check "$name.GRA" "$name.GRA"
done

mkdir previews
for plot in *.V5; do
  name=${plot%.V5}
  "$morva" --batch --quiet --preview="previews/$name.png" -o "previews/$name" "$plot"
  check "$name-preview.png" "previews/$name.png"
  check "$name.GRA" "previews/$name.GRA"
done

# Monochrome, one width of 0.25 mm, Helvetica Bold, Gothic, margins
# -1 mm (top) and 1.55 mm (left).
"$morva" --batch --quiet --color-mode=0 --width-mode=0 --line-width=25 --font=1 \
  --kanji-face=3 --style=1 --top-margin=-10 --left-margin=15.5 -o chart-options chart
check chart-options.GRA chart-options.GRA

# Several plot files in one run, options after the names.
rm -f line.GRA arc.GRA
"$morva" --batch line.V5 arc --quiet
check line.GRA line.GRA
check arc.GRA arc.GRA

exit $failed
