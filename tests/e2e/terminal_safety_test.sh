#!/bin/sh
# What morva prints cannot drive the terminal, and standard input cannot
# make it grow: file names with escape sequences and bytes that are not
# UTF-8 come out with "?" for their control characters, on standard error
# and in the pipe dialogue's transcript; an input without line ends ends the
# dialogue with error 14 at once.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
run() {  # run EXPECTED_STATUS ARGS... < input: stdout in out.txt, stderr in err.txt
  expected=$1
  shift
  status=0
  timeout 20 "$morva" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$expected" ] || fail "morva $* exited with $status, not $expected: $(cat err.txt)"
}
plain() {  # plain FILE: no control character but line ends, and valid UTF-8
  if LC_ALL=C tr -d '\n' <"$1" | LC_ALL=C grep -q '[[:cntrl:]]'; then
    fail "$1 holds control characters: $(od -c "$1" | head -5)"
  fi
  iconv -f UTF-8 -t UTF-8 <"$1" >/dev/null 2>&1 || fail "$1 is not UTF-8: $(od -c "$1" | head -5)"
}
says() {  # says FILE TEXT
  grep -qF -- "$2" "$1" || fail "no '$2' in $1: $(cat "$1")"
}

esc=$(printf '\033')
red="X${esc}[31mRED.V5"
bad=$(printf 'a\377%s]0;t\007.V5' "$esc")

# Batch mode names the plot file in its messages on standard error.
run 2 --batch "$red"
plain err.txt
says err.txt "X?[31mRED.V5"

# An unknown option, and names without a Shift-JIS form, before any console.
run 2 --batch "--bogus${esc}[2J" A.V5
plain err.txt
says err.txt "--bogus?[2J"
run 2 "$bad" </dev/null
plain err.txt
says err.txt "a?"
run 2 "--preview=$bad" A.V5 </dev/null
plain err.txt

# The pipe dialogue shows the name on its transcript and reports the end of
# its input on standard error.
run 1 "$red" </dev/null
plain out.txt
plain err.txt
says out.txt "X?[31mRED.V5"
says err.txt "(ERR=62)"

# An input without line ends: error 14, not a line that grows for ever.
printf 'L 0 0 100 100 0 1\r\n' >GOOD.V5
for args in "" GOOD.V5; do
  # shellcheck disable=SC2086 # the empty case gives no argument
  run 1 $args </dev/zero
  says err.txt "(ERR=14)"
  says err.txt "a line of standard input is longer than 65536 bytes"
done

exit $failed
