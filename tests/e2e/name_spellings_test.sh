#!/bin/sh
# Names carry the spelling they were typed in: no text typed earlier in the
# run (a refused answer, MORVAPATH) changes how a later name or the command
# line GRA2 gets is spelled, two names of one Shift-JIS text are two files,
# and a run that is fed answers without end stays flat in memory.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export MORVAPATH="$work"

. "$2/tests/e2e/batch_helpers.sh"

mkdir bin
cat > bin/GRA2 <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >> "$GRA2_LOG"
STUB
chmod +x bin/GRA2
export PATH="$work/bin:$PATH" GRA2_LOG="$work/gra2.log"

yen=$(printf '\302\245')       # U+00A5, 0x5C in Shift-JIS
wave=$(printf '\343\200\234')  # U+301C, 0x8160 in Shift-JIS
tilde=$(printf '\357\275\236') # U+FF5E, 0x8160 too
emoji=$(printf '\360\237\230\200')

# pipe_dialogue LINE...: the pipe dialogue fed these answer lines, then
# defaults for the settings, "n" at the margin question and the two keys.
pipe_dialogue() {
  status=0
  { for line in "$@"; do printf '%s\n' "$line"; done
    for i in 1 2 3 4 5 6 7 8; do echo; done
    printf 'n\n\n\n'; } | "$morva" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 0 ] || { fail "the dialogue ended with $status"; cat err.txt >&2; }
}

# 1. The hand-over runs GRA2 and nothing else, after a lone yen sign was
# typed (a refused answer) or given as MORVAPATH.
printf 'L 0 0 100 100 0 1\r\n' > "x';touch PWNED;'.V5"
: > gra2.log
pipe_dialogue "$yen" '' "x';touch PWNED;'" ''
[ ! -e PWNED ] || fail "the hand-over after a typed yen sign ran touch PWNED"
rm -f PWNED "x';touch PWNED;'.GRA"
MORVAPATH=$yen pipe_dialogue "x';touch PWNED;'" ''
[ ! -e PWNED ] || fail "the hand-over with MORVAPATH=$yen ran touch PWNED"
printf '%s\n' "x';touch PWNED;'.GRA" "x';touch PWNED;'.GRA" "x';touch PWNED;'.GRA" \
  "x';touch PWNED;'.GRA" | cmp -s - gra2.log || fail "GRA2 was given: $(cat gra2.log)"
rm -f PWNED

# 2. The dialogue replaces the GRA file the user confirmed, even after an
# answer of the other spelling was refused at the colour prompt, and GRA2
# gets that file's exact bytes.
printf 'L 0 0 7 7 0 1\r\n' > "波$wave.V5"
echo old > "波$wave.GRA"
echo 'never named' > "波$tilde.GRA"
: > gra2.log
pipe_dialogue "波$wave" '' y "波$tilde.G" 1
grep -q '^L,4,0,0,7,7,' "波$wave.GRA" || fail "the confirmed 波$wave.GRA was not replaced"
[ "$(cat "波$tilde.GRA")" = 'never named' ] || fail "波$tilde.GRA, never named, was replaced"
[ "$(tail -1 gra2.log)" = "波$wave.GRA" ] || fail "GRA2 was given: $(tail -1 gra2.log)"

# 3. A batch of two names of one Shift-JIS text: each plot file into its own
# GRA file, none into a file never named, the messages as typed.
mkdir "$wave.d"
printf 'L 0 0 1 1 0 1\r\n' > "$wave.d/y.V5"
printf 'L 0 0 2 2 0 1\r\n' > "$tilde.V5"
echo 'other data' > "$wave.GRA"
echo old > "$tilde.GRA"
run 0 --batch --force "$wave.d/y.V5" "$tilde.V5"
grep -q '^L,4,0,0,1,1,' "$wave.d/y.GRA" || fail "$wave.d/y.V5 was not converted into $wave.d/y.GRA"
grep -q '^L,4,0,0,2,2,' "$tilde.GRA" || fail "$tilde.V5 was not converted into $tilde.GRA"
[ "$(cat "$wave.GRA")" = 'other data' ] || fail "$wave.GRA, never named, was written"
says "$wave.d/y.V5 -> $wave.d/y.GRA: 1 records"
says "$tilde.V5 -> $tilde.GRA: 1 records"
run 2 --batch "$yen.V5"
says "plot file '$yen.V5' cannot be opened"

# The preview pictures are made from the name as typed.
printf 'L 0 0 3 3 0 1\r\n' > "$tilde-1.V5"
cp "$tilde-1.V5" B.V5
echo 'other picture' > "$tilde-1.png"
run 0 --batch --force --preview="$wave.png" "$tilde-1.V5" B.V5
[ -s "$wave-1.png" ] && [ -s "$wave-2.png" ] || fail "no $wave-1.png and $wave-2.png: $(ls)"
[ "$(cat "$tilde-1.png")" = 'other picture' ] || fail "$tilde-1.png, never named, was replaced"
[ ! -e "$tilde-2.png" ] || fail "$tilde-2.png was written"

# 4. MORVAPATH that names no folder is an error, before anything is written
# or the screen is taken.
for value in "$emoji" "$(printf 'cfg\377')"; do
  rm -f B.GRA
  MORVAPATH=$value run 2 --batch B.V5
  says "names no folder"
  [ ! -e B.GRA ] || fail "B.GRA was written with an unusable MORVAPATH"
  status=0
  printf 'B\n' | MORVAPATH=$value "$morva" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "the dialogue with an unusable MORVAPATH ended with $status"
  says "names no folder"
  [ ! -s out.txt ] || fail "the dialogue showed its screen: $(head -3 out.txt)"
done

# 5. Refused answers without end keep nothing: the peak memory after four
# seconds is that after one. (A sanitizer build keeps freed memory in
# quarantine unless told not to.)
peak() {  # peak SECONDS: the largest resident size in KB of a run fed "n"
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0 \
    /usr/bin/time -f %M -o rss.txt sh -c "yes n | timeout $1 '$morva' >/dev/null 2>&1" || true
  tail -1 rss.txt
}
short=$(peak 1)
long=$(peak 4)
[ $((long - short)) -lt 4096 ] || fail "memory grew from $short KB to $long KB on refused answers"

exit "$failed"
