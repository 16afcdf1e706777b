#!/bin/sh
# Which files a run opens and writes, as a user and an attacker spell them:
# no spelling of a name lets an output replace an input or another output,
# a name opens the file it names, and what an interrupt leaves is said.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export MORVAPATH="$work"

. "$2/tests/e2e/batch_helpers.sh"
intact() {  # intact FILE: the plot file is as it was made
  cmp -s "$1" plot.bytes || fail "$1 was changed"
}

printf 'L 0 0 100 100 0 1\r\n' > plot.bytes
cp plot.bytes chart.V5

# 1. No spelling of the plot file is a GRA file for it, not even with
# --force; the refusal writes nothing and leaves the plot file whole.
ln -s chart.V5 link.V5
ln chart.V5 hard.V5
for output in CHART.V5 ./chart.V5 link.V5 hard.V5 "$work/chart.V5"; do
  run 2 --batch --force -o "$output" chart.V5
  says "would replace the plot file 'chart.V5'"
  intact chart.V5
done
ls *.GRA >/dev/null 2>&1 && fail "a refused run wrote $(ls *.GRA)"

# The preview picture neither replaces the plot file nor the GRA file of
# the run, by any spelling, nor an existing file without --force.
run 2 --batch --preview=./chart.V5 chart.V5
says "would replace the plot file"
intact chart.V5
mkdir a
run 2 --batch -o 'a\p.png' --preview=a/p.png chart.V5
says "would be one file"
[ ! -e a/p.png ] || fail "a/p.png was written"
echo "old picture" > old.png
run 2 --batch --preview=old.png chart.V5
says "preview picture 'old.png' exists; give --force"
[ "$(cat old.png)" = "old picture" ] || fail "old.png was replaced without --force"
[ ! -e chart.GRA ] || fail "chart.GRA was written by a refused run"
run 0 --batch --force --preview=old.png chart.V5
[ "$(head -c 4 old.png | tail -c 3)" = "PNG" ] || fail "--force did not replace old.png"
rm chart.GRA
# The dialogue has no question for an existing picture: it never starts.
run 2 --preview=old.png chart.V5
says "preview picture 'old.png' exists"

# Nor is the settings file a GRA file.
cp plot.bytes MORVA.INI
run 2 --batch --force -o morva.ini chart.V5
says "would replace the settings file"
intact MORVA.INI
rm MORVA.INI

# The dialogue asks prompt 2 again for another spelling of the plot file,
# as for its own name; then the overwrite question never comes up.
dialogue() {  # dialogue PLOTFILE ANSWER...: the pipe dialogue, screens in out.txt
  plot=$1
  shift
  status=0
  { for answer in "$@"; do printf '%s\n' "$answer"; done
    for i in 1 2 3 4 5 6 7 8; do echo; done
    printf 'n\n\n\n'; } | "$morva" "$plot" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 0 ] || { fail "the dialogue on $plot ended with $status"; cat err.txt >&2; }
}
mkdir bin
cat > bin/GRA2 <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >> "$GRA2_LOG"
STUB
chmod +x bin/GRA2
export PATH="$work/bin:$PATH" GRA2_LOG="$work/gra2.log"
for spelling in CHART.V5 ./chart.V5 link.V5 hard.V5; do
  dialogue chart.V5 "$spelling" OUT
  intact chart.V5
  [ -s OUT.GRA ] || fail "prompt 2 answered $spelling, then OUT: no OUT.GRA"
  rm OUT.GRA
done

# GRA2 gets the file that was written, not the name as typed.
mkdir sub
: > gra2.log
dialogue chart.V5 'sub\x'
[ -s sub/x.GRA ] || fail "sub\\x did not write sub/x.GRA"
echo "old" > chart.GRA
dialogue chart.V5 CHART y
grep -q '^E,0,' chart.GRA || fail "CHART did not replace chart.GRA"
printf 'sub/x.GRA\nsub/x.GRA\nchart.GRA\nchart.GRA\n' | cmp -s - gra2.log ||
  fail "GRA2 was given: $(cat gra2.log)"
rm chart.GRA

# A file made after the checks is never replaced: the GRA file is created
# new unless the user agreed to replace it.
# (Checked in the unit tests, where the moment can be chosen.)

# 2. A name opens the file it names: U+301C WAVE DASH is no round trip
# through Shift-JIS (it reads back as U+FF5E), a yen sign is byte 0x5C.
printf 'L 0 0 1 1 0 1\r\n' > "$(printf 'wave\343\200\234.V5')"
printf 'L 0 0 2 2 0 1\r\n' > "$(printf 'wave\357\275\236.V5')"
run 0 --batch "$(printf 'wave\343\200\234.V5')"
run 0 --batch "$(printf 'wave\357\275\236.V5')"
grep -q '^L,4,0,0,1,1,' "$(printf 'wave\343\200\234.GRA')" ||
  fail "the WAVE DASH plot file was not converted into its own GRA file"
grep -q '^L,4,0,0,2,2,' "$(printf 'wave\357\275\236.GRA')" ||
  fail "the FULLWIDTH TILDE plot file was not converted into its own GRA file"
# Both in one run are two files still, each converted into its own.
run 0 --batch --force "$(printf 'wave\343\200\234.V5')" "$(printf 'wave\357\275\236.V5')"
grep -q '^L,4,0,0,2,2,' "$(printf 'wave\357\275\236.GRA')" ||
  fail "the FULLWIDTH TILDE plot file was not converted into its own GRA file in one run"
yen=$(printf 'sub\302\245y')
printf 'L 0 0 3 3 0 1\r\n' > "$yen.V5"
printf 'L 0 0 4 4 0 1\r\n' > sub/y.V5
run 0 --batch "$yen.V5" --preview="$yen.png"
grep -q '^L,4,0,0,3,3,' "$yen.GRA" || fail "the yen sign became a folder separator"
[ -s "$yen.png" ] || fail "the preview of $yen.V5 is not $yen.png"
[ ! -e sub/y.GRA ] || fail "sub/y.GRA was written for $yen.V5"
# A yen sign is no folder separator in the batch names either.
printf 'L 0 0 5 5 0 1\r\n' > "$(printf 'a.b\302\245c.V5')"
run 0 --batch "$(printf 'a.b\302\245c.V5')"
[ -s a.GRA ] || fail "the dot before the yen sign is not the plot file's own"
rm "$(printf 'wave\343\200\234.GRA')"
printf '%s\n' "$(printf 'wave\343\200\234')" '' '' '' '' '' '' '' '' '' n '' '' |
  "$morva" >out.txt 2>err.txt || fail "the dialogue refused a WAVE DASH name: $(cat err.txt)"
grep -qF 'wave' gra2.log && tail -1 gra2.log | grep -qF "$(printf 'wave\343\200\234.GRA')" ||
  fail "the dialogue's GRA2 did not get the WAVE DASH name: $(tail -1 gra2.log)"

# Only regular files are plot files: a check would consume what a pipe
# holds, and a device never ends.
mkfifo pipe.V5
ln -s /dev/zero zero.V5
for plot in pipe.V5 zero.V5; do
  run 2 --batch "$plot"
  says "is no regular file"
done
ls pipe.GRA zero.GRA 2>/dev/null && fail "a GRA file was written for a pipe or device"
printf '\nchart\n\n\n\n\n\n\n\n\n\nn\n\n\n' | "$morva" pipe.V5 >out.txt 2>err.txt ||
  fail "the dialogue on a pipe failed: $(cat err.txt)"
grep -q 'ファイルが存在しません' out.txt || fail "the dialogue took a pipe for a plot file"

# 7. An output folder that cannot be written is found before anything is
# written, like a missing one (root writes everywhere, so it runs as nobody).
mkdir ok ro
cp plot.bytes ok/A.V5
cp plot.bytes ro/B.V5
chmod 755 "$work"
chmod 777 ok
chmod 555 ro
as_user=""
[ "$(id -u)" -ne 0 ] || as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
status=0
$as_user "$morva" --batch ok/A.V5 ro/B.V5 >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "a read-only output folder gave status $status"
says "GRA file 'ro/B.GRA' cannot be written"
[ ! -e ok/A.GRA ] || fail "ok/A.GRA was written before the read-only folder was found"

# An interrupt removes the temporary file of the GRA file being written (a
# new one has none: its file without a name goes with the process),
# leaves the earlier file as it was (or none), says so, and ends with the
# signal's status: in batch mode and in the dialogue on a pipe, with and
# without standard error (the notice then goes nowhere, not into a file).
yes 'C 15000 15000 14000 0 1' | head -n 400000 | sed 's/$/\r/' > slow.V5
# The GRA file being written: a temporary file beside its name, or a new
# file without a name open in the run.
temporary() { ls -A | grep -q '^\.slow\.GRA\.morva-' || [ "$(unnamed_outputs "$pid")" -gt 0 ]; }
while read -r mode signal earlier stderr; do
  case_name="$mode SIG$signal earlier=$earlier stderr=$stderr"
  rm -f slow.GRA slow.png err.txt
  answers='\n\n\n\n\n\n\n\n\n'
  if [ "$earlier" = yes ]; then
    echo "earlier" > slow.GRA
    answers="\\ny$answers"
  fi
  set -- --batch --force --preview=slow.png slow.V5
  [ "$mode" = dialogue ] && set -- slow.V5
  if [ "$stderr" = closed ]; then
    printf "$answers" | env --default-signal=INT "$morva" "$@" >/dev/null 2>&- &
  else
    printf "$answers" | env --default-signal=INT "$morva" "$@" >/dev/null 2>err.txt &
  fi
  pid=$!
  tries=0
  until temporary || [ "$tries" -ge 200 ]; do sleep 0.02; tries=$((tries + 1)); done
  temporary || fail "$case_name: no temporary file seen"
  if [ "$stderr" = closed ] && [ -e "/proc/$pid/fd" ]; then
    # A closed standard error is /dev/null, never the file being written.
    [ "$(readlink "/proc/$pid/fd/2")" = /dev/null ] ||
      fail "$case_name: standard error is $(readlink "/proc/$pid/fd/2")"
  fi
  kill -s "$signal" "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  expected=143
  [ "$signal" = INT ] && expected=130
  [ "$status" -eq "$expected" ] || fail "$case_name: ended with $status, not $expected"
  ! temporary || fail "$case_name: the temporary file was left"
  if [ "$earlier" = yes ]; then
    [ "$(cat slow.GRA)" = "earlier" ] || fail "$case_name: the earlier slow.GRA was changed"
    notice="the GRA file 'slow.GRA' was not written; the earlier file is kept as it was"
  else
    [ ! -e slow.GRA ] || fail "$case_name: a cut slow.GRA was left"
    notice="the GRA file 'slow.GRA' was not written"
  fi
  [ "$stderr" = closed ] || says "morva: interrupted; $notice"
done <<'CASES'
batch TERM no open
batch INT yes open
batch TERM yes closed
dialogue TERM yes open
dialogue INT no open
CASES

# A run killed outright (no handler runs) leaves nothing of a GRA file or
# picture it was writing, new or over an earlier file, which stays as it
# was: they have no name until they are whole.
for earlier in no yes; do
  rm -f slow.GRA slow.png
  [ "$earlier" = no ] || echo "earlier" > slow.GRA
  "$morva" --batch --force --preview=slow.png slow.V5 >/dev/null 2>err.txt &
  pid=$!
  tries=0
  until [ "$(unnamed_outputs "$pid")" -gt 0 ] || [ "$tries" -ge 200 ]; do
    sleep 0.02
    tries=$((tries + 1))
  done
  [ "$(unnamed_outputs "$pid")" -gt 0 ] || fail "kill -9, earlier=$earlier: no output without a name"
  kill -s KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  left=$(ls -A | grep '^slow\|^\.slow' | grep -v '^slow\.V5$' | grep -v '^slow\.GRA$' || true)
  [ -z "$left" ] || fail "kill -9, earlier=$earlier: left $left"
  if [ "$earlier" = yes ]; then
    [ "$(cat slow.GRA)" = "earlier" ] || fail "kill -9: the earlier slow.GRA was changed"
  else
    [ ! -e slow.GRA ] || fail "kill -9: a slow.GRA was left"
  fi
done

exit "$failed"
