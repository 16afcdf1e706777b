#!/bin/sh
# The page renderer is a module the program loads only to draw a page:
# the program links none of the drawing libraries, a run without --render
# never loads it, and the module is taken from where the program itself
# is (the link to it followed), never from the working folder or the
# loader's search path. A missing or broken module refuses --render and
# --from-gra with exit status 2 and a message, before anything is written.
# Arguments: the morva binary, the source folder.
set -eu
built=$1
morva=$built
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
. "$source/tests/e2e/batch_helpers.sh"
nothing_written() {  # nothing_written WHAT
  for file in GOOD.GRA P.svg; do
    [ ! -e "$file" ] || { fail "$1: $file was written"; rm -f "$file"; }
  done
}

printf 'L 0 0 100 100 0 1\r\n' >GOOD.V5
run 0 --batch --quiet -o IN.GRA GOOD.V5

# The program itself needs none of the drawing libraries.
drawing=$(ldd "$built" | grep -E 'lib(cairo|pango|fontconfig|freetype|harfbuzz)' || true)
[ -z "$drawing" ] || fail "the program links the drawing libraries: $drawing"
LD_DEBUG=files "$built" --batch --quiet --force GOOD.V5 2>debug.txt
! grep -q 'morva-render' debug.txt || fail "a run without --render loaded the page renderer"
rm -f GOOD.GRA
run 0 --batch --quiet --render="$work/P.svg" GOOD.V5
grep -q '<svg' P.svg || fail "--render wrote no SVG page"
rm -f GOOD.GRA P.svg

# The program without its module: converting still works; drawing is
# refused before anything is written, whatever the working folder or the
# environment offer.
mkdir alone
cp "$built" alone/morva
morva=$work/alone/morva
printf 'no shared object\n' >morva-render.so
export LD_LIBRARY_PATH="$work"
run 0 --batch --quiet GOOD.V5
rm -f GOOD.GRA
for command in "--batch --render=$work/P.svg GOOD.V5" "--render=$work/P.svg --from-gra=IN.GRA"; do
  # shellcheck disable=SC2086 # the words of the command
  run 2 $command
  says "morva: the page renderer, which --render needs, is not installed: there is no '"
  says "(nor '$work/alone/morva-render.so')"
  nothing_written "no module: $command"
  # A broken module beside the program is named, with the loader's reason.
  cp morva-render.so alone/morva-render.so
  # shellcheck disable=SC2086
  run 2 $command
  says "morva: the page renderer '$work/alone/morva-render.so' cannot be loaded: "
  nothing_written "a broken module: $command"
  rm alone/morva-render.so
done
unset LD_LIBRARY_PATH

# A link to the program finds the module beside the program, not beside
# the link.
mkdir linked
ln -s "$built" linked/morva
cp morva-render.so linked/morva-render.so
morva=$work/linked/morva
run 0 --batch --quiet --render="$work/P.svg" GOOD.V5
grep -q '<svg' P.svg || fail "a link to the program drew no page"
exit $failed
