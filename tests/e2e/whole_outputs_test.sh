#!/bin/sh
# Outputs are whole or absent: two runs writing one GRA file at once leave
# one run's whole output, never a mix; a run stopped by a numbered error
# leaves only its own partial file; a replaced file keeps its permission
# bits and a link its target; standard error closed keeps messages out of
# the GRA file.
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export MORVAPATH="$work"

. "$2/tests/e2e/batch_helpers.sh"
no_temporary() {  # no_temporary WHAT: no temporary output file is left
  if ls -A | grep -q '\.morva-'; then fail "$1: left $(ls -A | grep '\.morva-')"; fi
}

# Plot files long enough that two runs overlap, of different records so a
# mix shows; the broken one stops with error 9 on its last line.
yes 'C 15000 15000 14000 0 1' | head -n 150000 | sed 's/$/\r/' > A.V5
yes 'L 0 0 100 100 0 2' | head -n 150000 | sed 's/$/\r/' > A.V3
{ cat A.V5; printf 'L 0 0 1 1 0 12\r\n'; } > BROKEN.V5
# Each run's own output, alone.
for plot in A.V5 A.V3 BROKEN.V5; do
  status=0
  "$morva" --batch --force --quiet -o OUT.GRA "$plot" 2>/dev/null || status=$?
  [ "$status" -le 1 ] || fail "$plot alone ended with $status"
  mv OUT.GRA "$plot.alone"
done

# 1. Two --force runs at once, many times: every output is one run's whole.
while read -r first second; do
  try=0
  while [ "$try" -lt 12 ]; do
    try=$((try + 1))
    printf '%s\n%s\n' "$first" "$second" |
      xargs -P2 -n1 "$morva" --batch --force --quiet -o OUT.GRA 2>/dev/null || true
    cmp -s OUT.GRA "$first.alone" || cmp -s OUT.GRA "$second.alone" ||
      fail "$first and $second at once, try $try: OUT.GRA is neither run's output"
  done
  no_temporary "$first and $second at once"
done <<'PAIRS'
A.V5 A.V3
BROKEN.V5 A.V3
PAIRS

# 2. A numbered error over a longer earlier file leaves that run's partial
# file and nothing of the earlier one; with standard error closed the
# message goes nowhere, not into the GRA file.
yes 'earlier earlier earlier' | head -n 400000 > OUT.GRA
run 1 --batch --force -o OUT.GRA BROKEN.V5
says "(ERR=9)"
cmp -s OUT.GRA BROKEN.V5.alone || fail "the error left more than its own partial file"
status=0
"$morva" --batch --force -o OUT.GRA BROKEN.V5 2>&- || status=$?
[ "$status" -eq 1 ] || fail "with standard error closed the error gave $status"
cmp -s OUT.GRA BROKEN.V5.alone || fail "with standard error closed the GRA file holds a message"
no_temporary "a numbered error"

# 3. The replaced file keeps its permission bits; a name that is a link
# replaces the link's target, and the link stays.
printf 'L 0 0 100 100 0 1\r\n' > SMALL.V5
echo old > SMALL.GRA
chmod 640 SMALL.GRA
run 0 --batch --force SMALL.V5
[ "$(stat -c %a SMALL.GRA)" = 640 ] || fail "SMALL.GRA has mode $(stat -c %a SMALL.GRA), not 640"
mkdir data
echo old > data/real.GRA
ln -s data/real.GRA link.GRA
run 0 --batch --force -o link.GRA SMALL.V5
[ -L link.GRA ] || fail "link.GRA is no longer a link"
cmp -s data/real.GRA SMALL.GRA || fail "the link's target was not replaced"
no_temporary "a replaced link"

exit "$failed"
