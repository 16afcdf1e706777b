#!/bin/sh
# Batch mode's "-": the plot file "-" is standard input, "-o -" writes the
# GRA file to standard output, byte for byte what a named file gets, with
# the same checks, messages (all on standard error) and statuses. Names of
# devices and named pipes are refused instead of getting ".GRA"; a name that
# is no UTF-8 text is told so.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

. "$2/tests/e2e/batch_helpers.sh"

cp "$2/samples/chart.V5" A.V5
"$morva" --batch --quiet A.V5 -o ref.GRA
records=$("$morva" --batch --force A.V5 -o scratch.GRA 2>&1 | sed -n 's/.*: \([0-9]*\) records$/\1/p')
[ -n "$records" ] || fail "no record count for A.V5"

# streams COMMAND-LINE: runs morva with A.V5 on standard input (unless the
# test redirects it), standard output in out.txt, standard error in err.txt.
streams() {
  expected=$1
  shift
  status=0
  "$morva" "$@" <A.V5 >out.txt 2>err.txt || status=$?
  [ "$status" -eq "$expected" ] || { fail "morva $* exited with $status, not $expected"; cat err.txt >&2; }
}

# What goes to standard output is the GRA file alone; the line of the run
# goes to standard error, naming "-".
streams 0 --batch -
cmp -s out.txt ref.GRA || fail "--batch - did not write the GRA file to standard output"
says "- -> -: $records records"
streams 0 --batch A.V5 -o -
cmp -s out.txt ref.GRA || fail "-o - did not write the GRA file to standard output"
says "A.V5 -> -: $records records"
streams 0 --batch --quiet - -o from-stdin.GRA
cmp -s from-stdin.GRA ref.GRA || fail "--batch - -o NAME did not convert standard input"
[ ! -s err.txt ] || fail "--quiet printed: $(cat err.txt)"
[ ! -s out.txt ] || fail "-o NAME wrote to standard output"
# From a pipe, read more than once by the conversion.
status=0
cat A.V5 | "$morva" --batch - >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] && cmp -s out.txt ref.GRA || fail "a pipe on standard input did not convert ($status)"
for left in ./-.V5 ./-.GRA ./-; do
  [ ! -e "$left" ] || fail "\"-\" made the file $left"
done

# A warning goes to standard error, never into the GRA file on standard output.
tr -d '\r' <A.V5 >LF.V5
"$morva" --batch --quiet LF.V5 -o lf-ref.GRA 2>/dev/null
status=0
"$morva" --batch - <LF.V5 >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] || fail "a plot file with Linux line ends on standard input gave $status"
says "warning: '-' has lines ending in LF without CR"
cmp -s out.txt lf-ref.GRA || fail "the warning changed standard output"

# Refused runs: status 2, a message, nothing on standard output and no file.
mkfifo pipe pipe.GRA
: >exists.GRA
refused() {  # refused MESSAGE ARGS...
  message=$1
  shift
  streams 2 "$@"
  says "$message"
  [ ! -s out.txt ] || fail "refused morva $* wrote to standard output"
}
refused 'standard input is read once' --batch - -
refused 'standard input is read once' --batch --files-from=- -
refused "the GRA file '/dev/stdout' is no regular file (a pipe, socket or device); -o - writes standard output" \
  --batch A.V5 -o /dev/stdout
refused "the plot file '/dev/stdin' is no regular file (a pipe, socket or device); - reads standard input" \
  --batch /dev/stdin
refused "the plot file '/dev/null' is no regular file" --batch /dev/null
refused "the GRA file 'pipe' is no regular file" --batch A.V5 -o pipe
refused "the GRA file 'pipe.GRA' is no regular file" --batch --force A.V5 -o pipe.GRA
refused "the GRA file 'A.V5' of '-' would replace the plot file '-' (standard input)" --batch --force - -o A.V5
refused "--color-mode=2 is refused" --batch --color-mode=2 -
refused "GRA file 'exists.GRA' exists" --batch - -o exists.GRA
[ ! -e /dev/stdout.GRA ] || fail "-o /dev/stdout made /dev/stdout.GRA"
cmp -s A.V5 "$2/samples/chart.V5" || fail "a refused run changed the plot file"

# A file named "-" is reached as ./-.
cp A.V5 ./-.V5
run 0 --batch --quiet ./-
cmp -s ./-.GRA ref.GRA || fail "./- did not convert the file -.V5"

# Names that are no UTF-8 text are told so; a character without a Shift-JIS
# form is told as such.
bad=$(printf 'bad\377')
printf '%s\n' "$bad" >list.txt
refused "plot file name 1 is no UTF-8 text" --batch "$bad"
refused "the GRA file name is no UTF-8 text" --batch A.V5 -o "$bad"
refused "the preview file name is no UTF-8 text" --batch A.V5 --preview="$bad"
refused "the --files-from name is no UTF-8 text" --batch --files-from="$bad"
refused "the plot file name on line 1 of the list 'list.txt' is no UTF-8 text" --batch --files-from=list.txt
refused "plot file name 1 has a character without a Shift-JIS form" --batch "$(printf 'x\360\237\230\200')"
status=0
"$morva" "$bad" </dev/null >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "the dialogue with a name that is no UTF-8 text gave $status"
says "is no UTF-8 text"

exit $failed
