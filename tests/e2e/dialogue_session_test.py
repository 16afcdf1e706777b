#!/usr/bin/env python3
"""Whole interactive sessions of the built program.

Arguments: the path of the morva binary, the source directory.

Each scenario runs in a fresh folder holding a small plot file and a stub
GRA2, placed first on PATH, that records its arguments. The sessions:
  1. on a terminal: every prompt answered, the preview shown, N to the
     margin question, both GRA2 runs; the output name holds a blank and a
     ';' and must reach GRA2 as one argument;
  2. on a terminal: the margin re-run with new margins, then N;
  3. the session of 2 fed through a pipe;
  4. on a terminal: SIGTERM during the conversion over an earlier GRA file
     gives the terminal back, removes the temporary file, keeps the earlier
     file and says so.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pexpect

import scenarios

PLOT = b"L 1000 2000 3000 4000 0 1\r\n"

HEADER = [
    b" Ngraph GRA file",
    b"Creator: MORVA Ver 1.00",
    b"I,3,0,4000,21000,",
    b"%,-1,Graphics Begin,",
    b"V,5,0,4000,21000,25000,1,",
    b"%,-1,CANDY5(4) V5(V3) File,",
]
TRAILER = [b"%,-1,Graphics end,", b"E,0,"]

STUB_GRA2 = """#!/bin/sh
# Records its arguments, one line per run: the count, then each argument.
{ printf '%s' "$#"; for a in "$@"; do printf '|%s' "$a"; done; printf '\\n'; } >> "$GRA2_LOG"
"""


def gra(line_command):
    lines = HEADER + [b"A,4,0,20,0,0,", line_command] + TRAILER
    return b"".join(line + b"\r\n" for line in lines)


def prepare(folder):
    env = scenarios.session_folder(folder, PLOT, STUB_GRA2)
    env["GRA2_LOG"] = os.path.join(folder, "gra2.log")
    return env


def settle(child, quiet=0.4, limit=20.0):
    """Reads output until the program has been silent for `quiet` seconds."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        try:
            child.read_nonblocking(65536, timeout=quiet)
        except pexpect.TIMEOUT:
            return
        except pexpect.EOF:
            return
    raise AssertionError("the program never went quiet")


def answer(child, lines):
    for line in lines:
        settle(child)
        child.send(line + "\r")


def finish_with_gra2(child):
    child.expect(re.escape("[ Y or N ]"), timeout=20)
    settle(child)
    child.send("n")
    child.expect(re.escape("Hit any key !!"), timeout=20)
    settle(child)
    child.send(" ")
    child.expect(re.escape("Hit any key !!"), timeout=20)
    settle(child)
    child.send(" ")
    child.expect(pexpect.EOF, timeout=20)
    child.close()
    assert child.exitstatus == 0, f"exit status {child.exitstatus}, signal {child.signalstatus}"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def spawn(binary, folder, env):
    return pexpect.spawn(binary, ["SAMPLE.V5"], cwd=folder, env=env, dimensions=(25, 80), timeout=20)


def every_prompt_then_gra2(binary):
    with tempfile.TemporaryDirectory() as folder:
        env = prepare(folder)
        child = spawn(binary, folder, env)
        # The command line named the plot file: prompt 2 is the first asked.
        # Prompts 3 to 10: colour, width mode 0, width 25, fonts, margins 0.
        answer(child, ["my out;x.GRA", "1", "0", "25", "0", "2", "0", "0", "0"])
        finish_with_gra2(child)
        gra_file = os.path.join(folder, "my out;x.GRA")
        expected = gra(b"L,4,1000,2000,3000,4000,").replace(b"A,4,0,20,0,0,", b"A,4,0,25,0,0,")
        check(read(gra_file) == expected, f"GRA file: {read(gra_file)!r}")
        log = read(env["GRA2_LOG"]).decode()
        check(log == "3|my out;x.GRA|-f|-C\n2|my out;x.GRA|-C\n", f"GRA2 runs: {log!r}")
        check(not os.path.exists(os.path.join(folder, "x.GRA")), "the name was split by the shell")


def margin_rerun(binary):
    with tempfile.TemporaryDirectory() as folder:
        env = prepare(folder)
        child = spawn(binary, folder, env)
        answer(child, [""] * 8)  # prompt 2 and the defaults of prompts 3 to 10
        child.expect(re.escape("[ Y or N ]"), timeout=20)
        settle(child)
        child.send("y")
        answer(child, ["10", "-5"])  # top 1 mm, left -0.5 mm
        finish_with_gra2(child)
        gra_file = os.path.join(folder, "SAMPLE.GRA")
        check(read(gra_file) == gra(b"L,4,950,2100,2950,4100,"), f"GRA file: {read(gra_file)!r}")
        log = read(env["GRA2_LOG"]).decode()
        check(log == "3|SAMPLE.GRA|-f|-C\n2|SAMPLE.GRA|-C\n", f"GRA2 runs: {log!r}")


def margin_rerun_through_a_pipe(binary):
    with tempfile.TemporaryDirectory() as folder:
        env = prepare(folder)
        keys = "\n" * 8 + "y\n" + "10\n-5\n" + "n\n" + "\n\n"
        result = subprocess.run([binary, "SAMPLE.V5"], cwd=folder, env=env, input=keys.encode(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        check(result.returncode == 0, f"exit status {result.returncode}: {result.stderr.decode(errors='replace')}")
        gra_file = os.path.join(folder, "SAMPLE.GRA")
        check(read(gra_file) == gra(b"L,4,950,2100,2950,4100,"), f"GRA file: {read(gra_file)!r}")
        log = read(env["GRA2_LOG"]).decode()
        check(log == "3|SAMPLE.GRA|-f|-C\n2|SAMPLE.GRA|-C\n", f"GRA2 runs: {log!r}")


def unnamed_outputs(pid, folder):
    """How many files without a name (outputs not yet under their names)
    process `pid` holds open in `folder`."""
    folder = os.path.realpath(folder)
    count = 0
    try:
        descriptors = os.listdir(f"/proc/{pid}/fd")
    except OSError:
        return 0
    for fd in descriptors:
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith(folder + "/#") and target.endswith(" (deleted)"):
            count += 1
    return count


def interrupted_conversion(binary):
    with tempfile.TemporaryDirectory() as folder:
        env = prepare(folder)
        with open(os.path.join(folder, "SAMPLE.V5"), "wb") as f:
            f.write(b"C 15000 15000 14000 0 1\r\n" * 1000000)
        with open(os.path.join(folder, "SAMPLE.GRA"), "wb") as f:
            f.write(b"earlier")
        child = spawn(binary, folder, env)
        answer(child, [""])  # prompt 2: SAMPLE.GRA, which exists
        settle(child)
        child.send("y")
        answer(child, [""] * 7)  # prompts 3 to 10 but 5; the conversion starts

        def temporary():
            return [name for name in os.listdir(folder) if name.startswith(".SAMPLE.GRA.morva-")]

        def writing():
            """A temporary file beside the name, or a file without a name open
            in the run."""
            return bool(temporary()) or unnamed_outputs(child.pid, folder) > 0

        end = time.monotonic() + 20
        while not writing() and time.monotonic() < end:
            time.sleep(0.02)
        check(writing(), "no GRA file being written while converting")
        child.kill(15)
        child.expect(pexpect.EOF, timeout=20)
        said = child.before.decode(errors="replace")
        child.close()
        check(child.signalstatus == 15, f"exit status {child.exitstatus}, signal {child.signalstatus}")
        check("interrupted; the GRA file 'SAMPLE.GRA' was not written; the earlier file is kept as it was"
              in said, f"no notice in {said[-300:]!r}")
        check(not temporary(), f"left {temporary()}")
        check(read(os.path.join(folder, "SAMPLE.GRA")) == b"earlier", "the earlier SAMPLE.GRA was changed")


def main():
    return scenarios.run((every_prompt_then_gra2, margin_rerun, margin_rerun_through_a_pipe,
                          interrupted_conversion))


if __name__ == "__main__":
    sys.exit(main())
