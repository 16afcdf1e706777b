#!/bin/sh
# The batch mode's failures as a user sees them: exit statuses, messages on
# standard error, and which files are left behind.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$2/tests/e2e/batch_helpers.sh"

# Help and version.
run 0 --help
grep -q -- '--preview-scale=N' out.txt || fail "--help lacks --preview-scale"
run 0 --version
grep -q '^morva [0-9]' out.txt || fail "--version printed: $(cat out.txt)"
# With standard output closed what was asked for goes nowhere: status 1.
for option in --help --version; do
  status=0
  "$morva" "$option" >&- 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "$option with standard output closed gave $status"
  says "standard output is closed"
done
run 2 --batch --no-such-option A.V5
says "unknown option '--no-such-option'"

run 2 --batch --preview-scale=9 --preview=P.png GOOD.V5
says "--preview-scale must be 1, 2, 3 or 4"

# A missing plot file: status 2, the name in the message, nothing written.
run 2 --batch MISSING
says "MISSING.V5"
[ ! -e MISSING.GRA ] || fail "MISSING.GRA was written"

# A refused answer: status 2, nothing written.
printf 'L 0 0 100 100 0 1\r\n' > GOOD.V5
run 2 --batch --color-mode=2 GOOD.V5
says "--color-mode=2"
[ ! -e GOOD.GRA ] || fail "GOOD.GRA was written after a refused answer"

# An existing GRA file is kept without --force and replaced with it.
echo "precious" > GOOD.GRA
run 2 --batch GOOD.V5
says "--force"
[ "$(cat GOOD.GRA)" = "precious" ] || fail "GOOD.GRA was changed without --force"
run 0 --batch --force GOOD.V5
says "GOOD.V5 -> GOOD.GRA: 1 records"
grep -q '^E,0,' GOOD.GRA || fail "GOOD.GRA was not replaced"

# A folder with a dot in its name: the GRA file goes beside the plot file.
mkdir -p plots.v1
cp GOOD.V5 plots.v1/IN.V5
run 0 --batch ./plots.v1/IN.V5
[ -s plots.v1/IN.GRA ] || fail "./plots.v1/IN.V5 was not written to plots.v1/IN.GRA"

# The dialogue takes one plot file; several are refused, not left unconverted.
cp GOOD.V5 OTHER.V5
run 2 GOOD.V5 OTHER.V5
says "give --batch"

# The dialogue never replaces a preview picture; the name in the message
# reaches the terminal without its control characters.
escaped=$(printf 'P\033[2J.png')
echo "old picture" > "$escaped"
run 2 --preview="$escaped" GOOD.V5
says "preview picture 'P?[2J.png' exists"
[ "$(cat "$escaped")" = "old picture" ] || fail "the existing preview picture was changed"

# Preview pictures, one per plot file.
run 0 --batch --force --quiet --preview=P.png GOOD.V5 OTHER.V5
[ -s P-1.png ] && [ -s P-2.png ] || fail "no preview pictures P-1.png and P-2.png"

# A broken plot file: pen 12 on line 3 stops the run with error 9 and the
# line number; the GRA file keeps the lines written before.
printf 'L 0 0 100 100 0 1\r\nC 50 50 10 0 2\r\nL 0 0 1 1 0 12\r\nL 0 0 2 2 0 1\r\n' > BROKEN.V5
run 1 --batch BROKEN.V5 GOOD.V5 --force
says "(ERR=9)"
says "BROKEN.V5 line 3"
says "not converted: GOOD.V5"
printf ' Ngraph GRA file\r\nCreator: MORVA Ver 1.00\r\nI,3,0,4000,21000,\r\n%%,-1,Graphics Begin,\r\nV,5,0,4000,21000,25000,1,\r\n%%,-1,CANDY5(4) V5(V3) File,\r\nA,4,0,20,0,0,\r\nL,4,0,0,100,100,\r\nA,4,0,30,1,0,\r\nC,4,50,50,10,0,\r\n' > expected.GRA
cmp expected.GRA BROKEN.GRA || fail "BROKEN.GRA is not the partial file expected"

# A full disk: error 61, status 1.
if [ -w /dev/full ]; then
  ln -s /dev/full full.GRA
  run 1 --batch --force -o full GOOD.V5
  says "(ERR=61)"
fi

exit $failed
