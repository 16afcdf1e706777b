#!/bin/sh
# What morva finds before it writes anything or takes the terminal, and how
# it says so: a settings file that is no regular file or never ends, a
# preview picture whose folder is missing, an unknown MORVA_GRAPHICS value
# with escape sequences in it, standard output that cannot be written, and
# two names of one folder through a bind mount.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
writer=
cleanup() {
  [ -z "$writer" ] || kill "$writer" 2>/dev/null || true
  umount "$work/alias" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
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
says() {  # says FILE TEXT
  grep -qF -- "$2" "$1" || fail "no '$2' in $1: $(cat "$1")"
}

printf 'L 0 0 100 100 0 1\r\n' >GOOD.V5

# 1. The settings file must be a regular file that ends: a named pipe with
# a writer that never writes, a link to an idle standard input (that pipe
# again), a device, a folder and a sparse file of 1 GB are refused at once,
# in batch mode and in the dialogue, before anything is written or drawn.
mkfifo idle.pipe
sleep 60 <>idle.pipe &  # holds the pipe open and never writes
writer=$!
mkdir -p pipe device folder stdin sparse
ln -s "$work/idle.pipe" pipe/MORVA.INI
ln -s /dev/zero device/MORVA.INI
mkdir folder/MORVA.INI
ln -s /dev/stdin stdin/MORVA.INI
truncate -s 1G sparse/MORVA.INI
for case in pipe:"is no regular file" device:"is no regular file" folder:"is no regular file" \
  stdin:"is no regular file" sparse:"is no settings file: its seventeen lines do not end within 64 KiB"; do
  folder=${case%%:*}
  message=${case#*:}
  for mode in --batch ""; do
    MORVAPATH=$work/$folder run 2 $mode GOOD.V5 <idle.pipe
    says err.txt "the settings file '$work/$folder/MORVA.INI' $message"
    [ ! -s out.txt ] || fail "the dialogue drew before refusing the settings file of $folder"
    [ ! -e GOOD.GRA ] || { fail "GOOD.GRA was written with the settings file of $folder"; rm GOOD.GRA; }
  done
done
kill "$writer"
writer=
# A missing settings file is no error.
MORVAPATH=$work/nowhere run 0 --batch --quiet GOOD.V5
rm GOOD.GRA

# 2. The dialogue finds a preview picture it cannot make before the first
# prompt, as batch mode does.
for picture in nodir/x.png GOOD.V5/x.png; do
  run 2 --preview="$picture" GOOD.V5 </dev/null
  says err.txt "the preview picture '$picture' cannot be written"
  says err.txt "(ERR=76)"
  [ ! -s out.txt ] || fail "the dialogue asked before refusing --preview=$picture"
done

# 3. A refused MORVA_GRAPHICS value is shown without its escape sequence.
esc=$(printf '\033')
MORVA_GRAPHICS="x${esc}[2Jy" run 2 GOOD.V5 </dev/null
says err.txt "MORVA_GRAPHICS='x?[2Jy' is not one of"
if LC_ALL=C grep -q "$esc" err.txt; then fail "an escape sequence reached standard error"; fi

# 4. What cannot reach standard output is a failure: status 1 and a word
# on standard error, for the help, the version and the pipe dialogue.
if [ -w /dev/full ]; then
  status=0
  "$morva" --help >/dev/full 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "--help to /dev/full exited with $status"
  says err.txt "cannot write to standard output: No space left on device"
  status=0
  "$morva" --version >/dev/full 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "--version to /dev/full exited with $status"
  mkdir -p bin
  printf '#!/bin/sh\n' >bin/GRA2
  chmod +x bin/GRA2
  # Standard output on a full disk, and closed (no /dev/null taken for it).
  for output in full closed; do
    status=0
    if [ "$output" = full ]; then
      printf '\n\n\n\n\n\n\n\n\nn\n\n\n' | PATH=$work/bin:$PATH timeout 20 "$morva" GOOD.V5 >/dev/full 2>err.txt ||
        status=$?
    else
      printf '\n\n\n\n\n\n\n\n\nn\n\n\n' | PATH=$work/bin:$PATH timeout 20 "$morva" GOOD.V5 >&- 2>err.txt ||
        status=$?
    fi
    [ "$status" -eq 1 ] || fail "the pipe dialogue to a $output output exited with $status: $(cat err.txt)"
    says err.txt "cannot write to standard output"
    rm -f GOOD.GRA
  done
fi

# 5. Two names of one folder through a bind mount are one folder: two GRA
# files that would be one are refused before either is written.
mkdir real alias
printf 'L 0 0 100 100 0 1\r\n' >real/A.V5
printf 'L 0 0 200 200 0 1\r\n' >real/A.V3
if mount --bind real alias 2>/dev/null; then
  run 2 --batch real/A.V5 alias/A.V3
  says err.txt "plot files 'real/A.V5' and 'alias/A.V3' would both be written to 'real/A.GRA'"
  [ ! -e real/A.GRA ] || fail "real/A.GRA was written by a refused run"
  umount alias
else
  echo "skipped: no bind mount here (needs root or a mount namespace)"
fi

exit $failed
