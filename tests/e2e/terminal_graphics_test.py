#!/usr/bin/env python3
"""How the built program chooses the preview's way of showing.

Arguments: the path of the morva binary, the source directory.

  1. an unknown MORVA_GRAPHICS ends the program before it takes the terminal;
  2. a terminal that answers nothing holds up the start screen only briefly;
  3. a terminal that answers sixel gets the sixel picture, and a key typed
     while it answers is part of the first answer;
  4. through a pipe nothing is asked.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pexpect

import scenarios

QUERY = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c"
TITLE = re.escape("CANDY5(4) V5(V3) File")
PLOT = b"L 1000 2000 3000 4000 0 1\r\n"


def prepare(folder, graphics=None):
    env = scenarios.session_folder(folder, PLOT, "#!/bin/sh\n")
    if graphics is not None:
        env["MORVA_GRAPHICS"] = graphics
    return env


def spawn(binary, folder, env):
    return pexpect.spawn(binary, ["SAMPLE.V5"], cwd=folder, env=env, dimensions=(25, 80), timeout=20,
                         encoding="utf-8", codec_errors="replace")


def settle(child, quiet=0.4):
    while True:
        try:
            child.read_nonblocking(65536, timeout=quiet)
        except (pexpect.TIMEOUT, pexpect.EOF):
            return


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def unknown_choice_is_refused_first(binary):
    with tempfile.TemporaryDirectory() as folder:
        child = spawn(binary, folder, prepare(folder, "sixels"))
        child.expect(pexpect.EOF)
        child.close()
        check(child.exitstatus == 2, f"exit status {child.exitstatus}")
        check("MORVA_GRAPHICS='sixels'" in child.before and "halfblocks" in child.before,
              f"message: {child.before!r}")
        check("\x1b[?1049h" not in child.before, "the terminal was taken over")


def silent_terminal_holds_the_start_briefly(binary):
    with tempfile.TemporaryDirectory() as folder:
        child = spawn(binary, folder, prepare(folder))
        child.expect_exact(QUERY)
        asked = time.monotonic()
        child.expect(TITLE)
        waited = time.monotonic() - asked
        check(waited < 0.4, f"the start screen came {waited:.3f} s after the question")
        child.terminate(force=True)


def sixel_terminal_gets_the_picture(binary):
    with tempfile.TemporaryDirectory() as folder:
        child = spawn(binary, folder, prepare(folder))
        child.expect_exact(QUERY)
        # "O" is typed while the terminal answers; "UT" after the start screen.
        child.send("O\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c")
        child.expect(TITLE)
        settle(child)
        child.send("UT.GRA\r")
        for _ in range(7):  # the defaults; width mode 1 skips the single width
            settle(child)
            child.send("\r")
        child.expect(re.escape("[ Y or N ]"))
        check("\x1bP" in child.before, "no sixel picture before the margin question")
        settle(child)
        child.send("n")
        for _ in range(2):
            child.expect(re.escape("Hit any key !!"))
            settle(child)
            child.send(" ")
        child.expect(pexpect.EOF)
        child.close()
        check(child.exitstatus == 0, f"exit status {child.exitstatus}")
        made = sorted(name for name in os.listdir(folder) if name.endswith(".GRA"))
        check(made == ["OUT.GRA"], f"GRA files: {made}")


def pipe_asks_nothing(binary):
    with tempfile.TemporaryDirectory() as folder:
        keys = "\n" * 8 + "n\n" + "\n\n"
        result = subprocess.run([binary, "SAMPLE.V5"], cwd=folder, env=prepare(folder), input=keys.encode(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        check(result.returncode == 0, f"exit status {result.returncode}: {result.stderr!r}")
        check(b"\x1b" not in result.stdout, "escape sequences written to the pipe")


def main():
    return scenarios.run((unknown_choice_is_refused_first, silent_terminal_holds_the_start_briefly,
                          sixel_terminal_gets_the_picture, pipe_asks_nothing))


if __name__ == "__main__":
    sys.exit(main())
