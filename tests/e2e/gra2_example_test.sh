#!/bin/sh
# The GRA2 of one's own that ships as an example, run by morva itself at
# the end of a session: the GRA file's name, blank and quote included,
# reaches it as one argument; its run with -f draws the picture with
# Ngraph, the other says where the picture is (there is no display here).
# Through a pipe no picture is shown; on a terminal (a detached tmux window
# of 80 x 25 on a socket of its own) chafa shows it on rows 2 to 18 under
# GRA2's line, and rows 19 to 22 stay free for the key box.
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

# The window's text once it shows $1 on row $2, after a quiet moment, in
# file $3; in $3.colours with the colours' escape sequences.
tmux_rows() { tmux -S "$work/tmux.socket" capture-pane -p "$@" | head -n 25; }
wait_for() {
  tries=0
  while ! tmux_rows | sed -n "$2p" | grep -qF -- "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
      echo "the window never showed '$1' on row $2:" >&2
      tmux_rows >&2
      return 1
    fi
    sleep 0.1
  done
  sleep 0.5
  tmux_rows >"$3"
  tmux_rows -e >"$3.colours"
}
# Rows 2 to 18 hold a picture; row 19 nothing, and rows 20 to 22 the key
# box alone. The page's white shows as blank cells coloured white, so
# rows 19 to 22 are looked at with their colours too.
key_box='┏━━━━━━━━━━━━━━━┓
┃ Hit any key !!┃
┗━━━━━━━━━━━━━━━┛'
check_picture() {
  [ "$(sed -n '2,18p' "$1" | tr -d ' \n' | wc -c)" -gt 100 ] || fail "$2: no picture on rows 2 to 18: $(cat "$1")"
  [ -z "$(sed -n '19p' "$1.colours")" ] || fail "$2: the picture reaches row 19: $(cat "$1")"
  [ -z "$(sed -n '20,22p' "$1.colours" | LC_ALL=C.UTF-8 sed 's/.*[┓┃┛]//' | tr -d '\n')" ] ||
    fail "$2: the picture reaches the key box's rows: $(cat "$1")"
  [ "$(sed -n '20,22p' "$1" | sed 's/ *$//')" = "$key_box" ] ||
    fail "$2: rows 20 to 22 hold more than the key box: $(cat "$1")"
}

rm -f "it's chart.GRA" "it's chart.png"
# shellcheck disable=SC2016  # the window's shell expands them
session='cd "$1" && env PATH="$1/bin:$PATH" HOME="$1/home" DISPLAY= WAYLAND_DISPLAY= "$2" "$3"
  echo "morva ended with $?"; sleep 60'
env -u TMUX LANG=C.UTF-8 tmux -S "$work/tmux.socket" -f /dev/null new-session -d -x 80 -y 25 \
  sh -c "$session" sh "$work" "$morva" "it's chart.V5"
trap 'tmux -S "$work/tmux.socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
if wait_for "it's chart.V5" 4 start.txt; then
  tmux -S "$work/tmux.socket" send-keys Enter Enter Enter Enter Enter Enter Enter Enter n
  if wait_for "GRA2: drew it's chart.png" 1 first.txt; then
    check_picture first.txt "the first key box"
    tmux -S "$work/tmux.socket" send-keys Space
    if wait_for "GRA2: the picture of it's chart.GRA is it's chart.png" 1 second.txt; then
      check_picture second.txt "the second key box"
      tmux -S "$work/tmux.socket" send-keys Space
      wait_for "morva ended with 0" 1 end.txt || fail "morva did not end well"
    else
      fail "the second run did not say where the picture is"
    fi
  else
    fail "the first run did not draw on the terminal"
  fi
else
  fail "morva did not start in tmux"
fi
exit $failed
