#!/bin/sh
# Plot files converted side by side give what one after the other gives:
# the same files, the same bytes on standard error and the same exit status,
# with warnings, a numbered error in the middle and a refused name; names
# come from a list as well as from the command line; no progress line
# reaches a standard error that is no terminal; and an interrupt removes and
# names every output being written.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$2/tests/e2e/batch_helpers.sh"

# small_plots FOLDER PREFIX FROM TO: small plot files FOLDER/PREFIXn.V5,
# n from FROM to TO - 1, each a line and a circle of its own.
small_plots() {
  mkdir -p "$1"
  i=$3
  while [ "$i" -lt "$4" ]; do
    printf 'L 0 0 100 %d 0 1\r\nC 50 50 %d 0 2\r\n' "$i" "$i" > "$1/$2$i.V5"
    i=$((i + 1))
  done
}

small_plots plots F 10 70
printf 'L 0 0 1 1 0 1\r\nC 0 0  0 1\r\n' > plots/F15.V5           # Ngraph stops at a line
printf 'L 0 0 1 1 0 1\nC 0 0 1 0 1\n' > plots/F17.V5               # LF line ends
printf 'L 0 0 1 1 0 1\r\nL 0 0 1 1 0 12\r\n' > plots/F40.V5        # error 9 on line 2
# A big one among them, cut into pieces on threads of its own.
yes 'L 100 200 300 400 0 3' | head -n 200000 | sed 's/$/\r/' > plots/F20.V5

# runs NAME ARGS...: morva ARGS in a fresh copy of plots (the operands are
# its files), leaving NAME.status, NAME.err and NAME.files.
runs() {
  name=$1
  shift
  rm -rf "$name.d"
  cp -r plots "$name.d"
  status=0
  (cd "$name.d" && "$morva" --batch "$@" F*.V5 >/dev/null 2>"../$name.err") || status=$?
  echo "$status" > "$name.status"
  (cd "$name.d" && ls -A && md5sum ./*) > "$name.files"
}
# same A B WHAT: runs A and B gave the same.
same() {
  cmp -s "$1.status" "$2.status" || fail "$3: status $(cat "$1.status") and $(cat "$2.status")"
  cmp -s "$1.err" "$2.err" || fail "$3: standard error differs: $(diff "$1.err" "$2.err")"
  cmp -s "$1.files" "$2.files" || fail "$3: the files differ: $(diff "$1.files" "$2.files")"
}

while read -r what options; do
  # shellcheck disable=SC2086
  runs serial -j 1 $options
  for jobs in 2 8 64; do
    # shellcheck disable=SC2086
    runs parallel -j "$jobs" $options
    same serial parallel "$what, -j $jobs"
  done
  # shellcheck disable=SC2086
  runs default $options
  same serial default "$what, the default jobs"
  case $what in
    error*)
      [ "$(cat serial.status)" -eq 1 ] || fail "$what: status $(cat serial.status)"
      grep -q "F40.V5 line 2" serial.err || fail "$what: no error message: $(cat serial.err)"
      grep -q "^morva: not converted: F41.V5 F42.V5" serial.err || fail "$what: no list"
      [ ! -e parallel.d/F41.GRA ] || fail "$what: a file after the error was written"
      [ -e parallel.d/F39.GRA ] || fail "$what: a file before the error was not written"
      ls -A parallel.d | grep -q morva- && fail "$what: a temporary file was left"
      ;;
  esac
done <<'CASES'
error-in-the-middle --force
error-with-previews --force --preview=P.png
error-quiet --force --quiet
CASES

# Without the broken file: all done, warnings in their places.
rm plots/F40.V5
runs serial -j 1
runs parallel -j 8
same serial parallel "warnings"
[ "$(cat serial.status)" -eq 0 ] || fail "warnings: status $(cat serial.status)"
grep -q "warning: line 2 of 'F15.V5'" parallel.err || fail "no warning of F15.V5"

# A refused name in the middle (an existing GRA file without --force):
# status 2 and nothing written, side by side too.
echo precious > plots/F33.GRA
runs serial -j 1
runs parallel -j 8
same serial parallel "a refused name"
[ "$(cat parallel.status)" -eq 2 ] || fail "a refused name: status $(cat parallel.status)"
[ ! -e parallel.d/F10.GRA ] || fail "a refused name: F10.GRA was written"
rm plots/F33.GRA

# Names from a list, one a line or NUL-ended, from a file or standard
# input, give what the same names as operands give.
mkdir list
printf 'L 0 0 1 1 0 1\r\n' > "list/with space.V5"
printf 'L 0 0 2 2 0 1\r\n' > "list/plain.V5"
printf 'L 0 0 3 3 0 1\r\n' > "list/new
line.V5"
(cd list && "$morva" --batch --force -j 1 "with space.V5" plain.V5 "new
line.V5" >/dev/null 2>../operands.err)
(cd list && printf 'with space.V5\n\nplain.V5\n' > ../names.txt &&
  "$morva" --batch --force --files-from=../names.txt "new
line.V5" >/dev/null 2>../lines.err) || fail "--files-from with line ends failed"
# The operands come first.
{ sed -n 3p operands.err; sed -n 1,2p operands.err; } > expected.err
cmp -s lines.err expected.err || fail "--files-from with lines: $(cat lines.err)"
(cd list && printf 'with space.V5\0plain.V5\0new\nline.V5\0' |
  "$morva" --batch --force --files-from=- --null >/dev/null 2>../nul.err) ||
  fail "--files-from=- --null failed"
cmp -s nul.err operands.err || fail "--files-from=- --null: $(cat nul.err)"
(cd list && find . -name '*.V5' -print0 | sort -z |
  "$morva" --batch --force --files-from=- --null >/dev/null 2>../find.err) ||
  fail "find -print0 | morva --files-from=- --null failed"
[ "$(wc -l < find.err)" -eq 3 ] || fail "find -print0: $(cat find.err)"

long=$(printf '%5000s' "" | tr ' ' x)
printf 'plain.V5\n\n%s\n' "$long" > long.txt
status=0
(cd list && "$morva" --batch --force --files-from=../long.txt >/dev/null 2>../err.txt) || status=$?
[ "$status" -eq 2 ] || fail "a name too long gave status $status"
says "line 3 of the list '../long.txt' is longer than 4095 bytes"
: > empty.txt
run 2 --batch --files-from=empty.txt
says "the --files-from list names no plot file"
run 2 --batch --files-from=missing.txt
says "the list 'missing.txt' cannot be opened"
run 2 --batch --null list/plain.V5
says "--null is only used with --files-from"
run 2 --batch -j 0 list/plain.V5
says "-j/--jobs must be a whole number from 1 to 64, not '0'"
run 2 --batch --jobs=65 list/plain.V5
says "not '65'"

# Where the process may hold few files open (ulimit -n), fewer files go
# side by side and every one is converted, pictures and all.
small_plots many M 0 200
status=0
# shellcheck disable=SC3045 # dash and bash both take ulimit -n
(cd many && ulimit -n 16 && "$morva" --batch --quiet --preview=P.png M*.V5 >/dev/null 2>../err.txt) ||
  status=$?
[ "$status" -eq 0 ] || fail "ulimit -n 16: status $status: $(cat err.txt)"
for ending in GRA png; do
  [ "$(find many -name "*.$ending" | wc -l)" -eq 200 ] || fail "ulimit -n 16: not every $ending file"
done

# No progress line on a standard error that is no terminal, however long
# the run.
yes 'C 15000 15000 14000 0 1' | head -n 300000 | sed 's/$/\r/' > slow.V5
for i in 1 2 3 4; do cp slow.V5 "slow$i.V5"; done
run 0 --batch --force --preview=slow.png slow1.V5 slow2.V5
if grep -q "$(printf '\r')" err.txt || grep -q "$(printf '\033')" err.txt; then
  fail "a progress line reached a file: $(cat -A err.txt)"
fi

# An interrupt while several outputs are written side by side removes every
# temporary file and names each file being written.
rm -f slow*.GRA slow*.png
# Temporary files beside their names, and new outputs open without a name.
temporaries() {
  echo $(($(ls -A | grep -c '^\.slow.\.GRA\.morva-' || true) + $(unnamed_outputs "$pid")))
}
"$morva" --batch -j 4 --preview=slow.png slow1.V5 slow2.V5 slow3.V5 slow4.V5 >/dev/null 2>err.txt &
pid=$!
tries=0
until [ "$(temporaries)" -ge 2 ] || [ "$tries" -ge 300 ]; do sleep 0.02; tries=$((tries + 1)); done
[ "$(temporaries)" -ge 2 ] || fail "no two temporary files seen at once"
kill -s TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$status" -eq 143 ] || fail "the interrupt ended with $status, not 143"
[ "$(temporaries)" -eq 0 ] || fail "temporary files were left: $(ls -A)"
[ "$(grep -c "^morva: interrupted; the GRA file 'slow.\.GRA' was not written$" err.txt)" -ge 2 ] ||
  fail "the interrupt did not name each file being written: $(cat err.txt)"
ls slow*.GRA 2>/dev/null && fail "a GRA file was written: $(ls slow*.GRA)"

exit "$failed"
