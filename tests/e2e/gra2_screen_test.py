#!/usr/bin/env python3
"""What GRA2 prints stays on the screen while its key box waits.

Arguments: the path of the morva binary, the source directory.

morva runs in a detached tmux window of 80 x 25 characters (its own server
socket, so nothing else of tmux is touched), and the window's text is read
while each "Hit any key !!" box waits:
  1. no GRA2 on PATH: the shell's "GRA2: not found" stands on row 1 above
     the first box and again above the second;
  2. a stub GRA2 that prints its arguments: the first run's line under the
     first box; under the second only the second run's line;
and once morva has ended the shell's screen is back, with nothing of
morva's screens on it.
"""

import os
import shlex
import subprocess
import sys
import tempfile
import time

import scenarios

PLOT = b"L 1000 2000 3000 4000 0 1\r\n"

STUB_GRA2 = """#!/bin/sh
echo "stub GRA2 ran with: $*"
"""

KEY_BOX = "Hit any key !!"
ENDED = "morva ended with"


class Window:
    """A detached tmux window running one shell command."""

    def __init__(self, folder, command):
        self.socket = os.path.join(folder, "tmux.socket")
        env = dict(os.environ, LANG="C.UTF-8")
        env.pop("TMUX", None)
        subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", "new-session", "-d",
                        "-x", "80", "-y", "25", command], env=env, check=True)

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, *arguments], check=True,
                              stdout=subprocess.PIPE).stdout.decode("utf-8", errors="replace")

    def rows(self, colours=False):
        """The window's text, with the escape sequences of its colours if asked."""
        return self.tmux("capture-pane", "-p", *(["-e"] if colours else [])).split("\n")[:25]

    def wait_for(self, what, limit=20.0, colours=False):
        """The window's rows once `what` is true of them (with their colours
        if asked), after a quiet moment."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if what(self.rows(colours)):
                time.sleep(0.3)  # let the key box finish drawing
                return self.rows()
            time.sleep(0.1)
        raise AssertionError("the screen never showed it:\n" + "\n".join(self.rows()))

    def press(self, *keys):
        self.tmux("send-keys", *keys)

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stderr=subprocess.DEVNULL)


def check(condition, message, rows):
    if not condition:
        raise AssertionError(message + ":\n" + "\n".join(rows))


def shows(text):
    return lambda rows: any(text in row for row in rows)


def check_key_box(rows):
    check(KEY_BOX in rows[20], "the key box is not on row 21", rows)
    check(rows[19].startswith("\u250f") and rows[21].startswith("\u2517"), "the key box has no frame", rows)


def session(binary, folder, path, expect_first, expect_second, absent_second):
    with open(os.path.join(folder, "SAMPLE.V5"), "wb") as f:
        f.write(PLOT)
    command = (f"cd {shlex.quote(folder)} && env PATH={shlex.quote(path)} MORVAPATH={shlex.quote(folder)} "
               f"{shlex.quote(binary)} SAMPLE.V5; echo \"{ENDED} $?\"; sleep 60")
    window = Window(folder, command)
    try:
        window.wait_for(shows("SAMPLE.V5"))  # the start screen
        window.press(*(["Enter"] * 8), "n")  # the defaults, then no margin re-run
        rows = window.wait_for(shows(KEY_BOX))
        check_key_box(rows)
        check(expect_first in rows[0], f"row 1 does not show {expect_first!r}", rows)
        window.press("Space")
        # The second box is yellow (ANSI 33), the first cyan.
        window.wait_for(lambda rows: "\x1b[33m" in rows[19], colours=True)
        rows = window.rows()
        check(expect_second in rows[0], f"row 1 does not show {expect_second!r}", rows)
        check_key_box(rows)
        if absent_second:
            check(not any(absent_second in row for row in rows), "the first run's words stayed", rows)
        window.press("Space")
        rows = window.wait_for(shows(ENDED))
        check(any(f"{ENDED} 0" in row for row in rows), "morva did not end with 0", rows)
        check(not any(KEY_BOX in row or expect_second in row for row in rows),
              "the shell's screen shows morva's", rows)
    finally:
        window.close()


def gra2_missing(binary):
    with tempfile.TemporaryDirectory() as folder:
        session(binary, folder, "/usr/bin:/bin", "GRA2: not found", "GRA2: not found", None)


def gra2_prints_a_line(binary):
    with tempfile.TemporaryDirectory() as folder:
        env = scenarios.session_folder(folder, PLOT, STUB_GRA2)
        session(binary, folder, env["PATH"], "stub GRA2 ran with: SAMPLE.GRA -f -C",
                "stub GRA2 ran with: SAMPLE.GRA -C", "-f -C")


if __name__ == "__main__":
    sys.exit(scenarios.run([gra2_missing, gra2_prints_a_line]))
