#!/usr/bin/env python3
"""How the built program chooses the preview's way of showing.

Arguments: the path of the morva binary, the source directory.

  1. an unknown MORVA_GRAPHICS, or a settings file that is a named pipe,
     ends the program before it takes the terminal;
  2. a terminal that answers nothing holds up the start screen only briefly;
  3. a terminal that answers sixel gets the sixel picture, and a key typed
     while it answers is part of the first answer;
  4. through a pipe nothing is asked;
  5. a terminal that reports huge cells (by its reply or its window's
     pixels) gets a picture of bounded size, in bounded memory;
  6. a crash gives the terminal back before the program ends.
"""

import fcntl
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import termios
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


def refused_start_values_end_before_the_terminal_is_taken(binary):
    # An unknown MORVA_GRAPHICS, and a settings file that is a named pipe
    # whose writer never writes: each is said on standard error, exit 2.
    for graphics, pipe, words in (("sixels", False, ["MORVA_GRAPHICS='sixels'", "halfblocks"]),
                                  (None, True, ["MORVA.INI' is no regular file"])):
        with tempfile.TemporaryDirectory() as folder:
            env = prepare(folder, graphics)
            writer = None
            if pipe:
                os.mkfifo(os.path.join(folder, "MORVA.INI"))
                writer = os.open(os.path.join(folder, "MORVA.INI"), os.O_RDWR | os.O_NONBLOCK)
            try:
                child = spawn(binary, folder, env)
                child.expect(pexpect.EOF)
                child.close()
            finally:
                if writer is not None:
                    os.close(writer)
            check(child.exitstatus == 2, f"exit status {child.exitstatus}")
            check(all(word in child.before for word in words), f"message: {child.before!r}")
            check("\x1b[?1049h" not in child.before, "the terminal was taken over")


def silent_terminal_holds_the_start_briefly(binary):
    with tempfile.TemporaryDirectory() as folder:
        child = spawn(binary, folder, prepare(folder))
        child.expect_exact(QUERY)
        asked = time.monotonic()
        child.expect(TITLE)
        waited = time.monotonic() - asked
        check(waited < 1.0, f"the start screen came {waited:.3f} s after the question")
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


def huge_cells_get_a_bounded_picture(binary):
    # (reply, window pixels): a cell of 500 x 1000 pixels by the reply, a
    # window of 16000 x 9000 pixels; each once asked for gigabytes.
    cases = [("\x1b[6;1000;500t\x1b[?63;1;4c", 0, 0), ("\x1b[?63;1;4c", 16000, 9000)]
    for reply, x_pixels, y_pixels in cases:
        with tempfile.TemporaryDirectory() as folder:
            # Bytes, and a window of the search, as the pictures are large.
            child = pexpect.spawn(binary, ["SAMPLE.V5"], cwd=folder, env=prepare(folder), dimensions=(25, 80),
                                  timeout=60, searchwindowsize=4096)
            fcntl.ioctl(child.child_fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, x_pixels, y_pixels))
            child.expect_exact(QUERY.encode())
            child.send(reply)
            child.expect(TITLE.encode())
            settle(child)
            child.send("OUT.GRA\r")
            for _ in range(7):
                settle(child)
                child.send("\r")
            child.expect(re.escape(b"[ Y or N ]"))
            shown = child.before
            sizes = [tuple(map(int, m)) for m in re.findall(rb'\x1bP[0-9;]*q"\d+;\d+;(\d+);(\d+)', shown)]
            check(sizes, f"no sixel picture for {reply!r} in a window of {x_pixels} x {y_pixels}")
            check(all(w <= 3072 and h <= 3072 for w, h in sizes), f"pictures of {sizes}")
            with open(f"/proc/{child.pid}/status") as status:
                peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
            check(peak < 500 * 1024, f"{peak} kB of memory at the most")
            settle(child)
            child.send("n")
            for _ in range(2):
                child.expect(re.escape(b"Hit any key !!"))
                settle(child)
                child.send(" ")
            child.expect(pexpect.EOF)
            child.close()
            check(child.exitstatus == 0, f"exit status {child.exitstatus}, signal {child.signalstatus}")


def crash_gives_the_terminal_back(binary):
    for number in (signal.SIGSEGV, signal.SIGABRT):
        with tempfile.TemporaryDirectory() as folder:
            child = spawn(binary, folder, prepare(folder, "text"))
            child.expect(TITLE)
            settle(child)
            child.kill(number)
            child.expect(pexpect.EOF)
            left = child.before
            mode = termios.tcgetattr(child.child_fd)
            child.close()
            # A sanitizer's handler, where there is one, reports the signal and exits.
            check(child.signalstatus == number or "Sanitizer" in left,
                  f"ended by {child.signalstatus}, not {number}")
            check("\x1b[?1049l" in left, f"the main screen was not given back after {number}")
            check(mode[3] & termios.ICANON and mode[3] & termios.ECHO, f"the terminal stays raw after {number}")


def main():
    return scenarios.run((refused_start_values_end_before_the_terminal_is_taken, silent_terminal_holds_the_start_briefly,
                          sixel_terminal_gets_the_picture, pipe_asks_nothing, huge_cells_get_a_bounded_picture,
                          crash_gives_the_terminal_back))


if __name__ == "__main__":
    sys.exit(main())
