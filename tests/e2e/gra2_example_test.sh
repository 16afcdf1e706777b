#!/bin/sh
# The GRA2 of one's own that ships as an example, run by morva itself at
# the end of a session: the GRA file's name, blank and quote included,
# reaches it as one argument; its run with -f draws the picture with
# Ngraph, the other says where the picture is (there is no display here).
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir bin home
ln -s "$source/docs/GRA2" bin/GRA2
cp "$source/samples/chart.V5" "it's chart.V5"

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Eight kept answers, no margin re-run, a key after each GRA2 run.
status=0
printf '%s\n' '' '' '' '' '' '' '' '' n '' '' |
  env PATH="$work/bin:$PATH" HOME="$work/home" DISPLAY= WAYLAND_DISPLAY= \
    "$morva" "it's chart.V5" >screens.txt 2>errors.txt || status=$?
[ "$status" -eq 0 ] || fail "the session ended with $status: $(cat errors.txt)"
[ -s "it's chart.GRA" ] || fail "no GRA file"
[ -s "it's chart.png" ] || fail "GRA2 drew no picture: $(cat screens.txt errors.txt | grep GRA2)"
grep -qF "GRA2: drew it's chart.png" screens.txt errors.txt || fail "GRA2 did not say what it drew"
grep -qF "GRA2: the picture of it's chart.GRA is it's chart.png" screens.txt errors.txt ||
  fail "the second GRA2 run did not say where the picture is"
exit $failed
