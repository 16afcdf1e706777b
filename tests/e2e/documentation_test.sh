#!/bin/sh
# The documentation stays in step with the program: the manual page renders
# without warnings, names the options --help names (as does the bash
# completion) and the version; the settings-file example reads the same in
# the manual page, the README and the shipped MORVA.INI; and the README's
# preview picture is the one morva draws today.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
man_page=$source/docs/morva.1

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

if ! groff -ww -man -z "$man_page" 2>"$work/groff.err"; then
  fail "groff failed on the manual page"
fi
[ -s "$work/groff.err" ] && fail "groff warns: $(cat "$work/groff.err")"

# Options: the left column of --help, the tags of the manual page's OPTIONS
# section, the option list of the completion.
"$morva" --help | sed -n '/^Options:/,$p' | grep '^  -' | sed 's/^  //' |
  grep -oE -- '(^|, )--?[a-z][a-z-]*' | sed 's/^, //' | sort -u >"$work/help.txt"
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$man_page" | grep -A1 '^\.TP' | grep '^\.B' |
  sed -e 's/\\-/-/g' -e 's/^\.BI* //' | grep -oE -- '(^| )--?[a-z][a-z-]*' |
  sed 's/^ //' | sort -u >"$work/man.txt"
sed -n '/local options="/,/"$/p' "$source/completion/morva.bash" |
  grep -oE -- '--?[a-z][a-z-]*' | sort -u >"$work/completion.txt"
[ "$(wc -l <"$work/help.txt")" -ge 10 ] || fail "found only $(wc -l <"$work/help.txt") options in --help"
diff "$work/help.txt" "$work/man.txt" >"$work/diff.txt" ||
  fail "--help (<) and the manual page (>) name different options: $(cat "$work/diff.txt")"
diff "$work/help.txt" "$work/completion.txt" >"$work/diff.txt" ||
  fail "--help (<) and the completion (>) name different options: $(cat "$work/diff.txt")"

version=$("$morva" --version)
grep -q "^\.TH MORVA 1 [0-9-]* \"$version\"" "$man_page" ||
  fail "the manual page's heading does not name '$version'"

# The settings-file example, three times.
tr -d '\r' <"$source/docs/MORVA.INI" >"$work/ini.txt"
[ "$(tr -cd '\r' <"$source/docs/MORVA.INI" | wc -c)" -eq "$(wc -l <"$work/ini.txt")" ] ||
  fail "docs/MORVA.INI has a line without CR LF"
sed -n '/^MORVA settings$/,/^\.EE$/p' "$man_page" | sed '$d' >"$work/man-ini.txt"
sed -n '/^    MORVA settings$/,/^$/p' "$source/README.md" | sed -e '$d' -e 's/^    //' >"$work/readme-ini.txt"
cmp -s "$work/ini.txt" "$work/man-ini.txt" || fail "the manual page's settings example differs from docs/MORVA.INI"
cmp -s "$work/ini.txt" "$work/readme-ini.txt" || fail "the README's settings example differs from docs/MORVA.INI"

# The table of allowed arrows, as the build reads it and as the README shows it.
grep -v -e '^#' -e '^$' "$source/cmake/library_arrows.txt" >"$work/arrows.txt"
sed -n '/^    text:/,/^$/p' "$source/README.md" | sed -e '$d' -e 's/^    //' >"$work/readme-arrows.txt"
cmp -s "$work/arrows.txt" "$work/readme-arrows.txt" ||
  fail "the README's table of allowed arrows differs from cmake/library_arrows.txt"

"$morva" --batch --quiet -o "$work/chart.GRA" --preview="$work/chart.png" --preview-scale=2 \
  "$source/samples/chart.V5"
cmp -s "$work/chart.png" "$source/docs/chart-preview.png" ||
  fail "docs/chart-preview.png is not what morva draws now; remake it with 'make preview-picture'"
exit $failed
