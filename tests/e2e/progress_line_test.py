#!/usr/bin/env python3
"""The progress line of a long batch run, as a terminal shows it.

Arguments: the path of the morva binary, the source directory.

  1. with standard error on a terminal, a run that lasts more than a second
     shows one status line (files and bytes done of all, rate, time left),
     redrawn in place, erased before the next message and at the end;
  2. --quiet shows none.
"""

import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import time


def run_on_terminal(binary, folder, arguments):
    """Runs morva with standard error on a pseudo-terminal; returns its exit
    status and what reached the terminal."""
    master, slave = pty.openpty()
    child = subprocess.Popen([binary] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=slave)
    os.close(slave)
    seen = b""
    deadline = time.monotonic() + 300
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
        elif child.poll() is not None:
            break
    status = child.wait()
    os.close(master)
    return status, seen


def main():
    binary = os.path.abspath(sys.argv[1])
    failed = False

    def fail(message):
        nonlocal failed
        failed = True
        print("FAIL: " + message, file=sys.stderr)

    with tempfile.TemporaryDirectory() as folder:
        # Drawn one record after the other for its picture. Circles far
        # larger than the page take the rasteriser's slowest path, which is
        # bounded by the page, not by the radius. The line shows only once a
        # run has lasted a second, so on a fast machine the files grow until
        # the run lasts two.
        records = 300000
        while True:
            slow = b"C 15000 15000 1000000 0 1\r\n" * records
            for name in ("A.V5", "B.V5"):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(slow)
            started = time.monotonic()
            status, seen = run_on_terminal(
                binary, folder, ["--batch", "--force", "-j", "1", "--preview=P.png", "A.V5", "B.V5"])
            if status != 0 or time.monotonic() - started >= 2 or records >= 300000 * 16:
                break
            records *= 2
        text = seen.decode("utf-8", "replace")
        if status != 0:
            fail("the run ended with %d: %r" % (status, text[-400:]))
        progress = re.compile(r"\r(morva: (\d+)/2 files, [\d.]+/[\d.]+ MB[^\r\n\x1b]*)\x1b\[K")
        lines = progress.findall(text)
        if not lines:
            fail("no progress line: %r" % text[-400:])
        elif not any(", " in line and "left" in line for line, _ in lines):
            fail("no rate and time left in %r" % lines)
        # Each drawing of the line is followed by the next drawing or by its
        # erasure: never a message written after it on the same row, and the
        # run never ends on it.
        for drawn in progress.finditer(text):
            if not text.startswith("\r", drawn.end()):
                fail("a message was written after the line: %r" % text[drawn.start():drawn.end() + 80])
                break
        for name in ("A", "B"):
            summary = "%s.V5 -> %s.GRA: %d records\r\n" % (name, name, records)
            if summary not in text:
                fail("no summary of %s.V5: %r" % (name, text[-400:]))
        if progress.sub("", text).replace("\r\x1b[K", "") != "".join(
                "%s.V5 -> %s.GRA: %d records\r\n" % (n, n, records) for n in "AB"):
            fail("the line was not erased, or something else was written: %r" % text[-400:])

        status, seen = run_on_terminal(
            binary, folder, ["--batch", "--force", "--quiet", "--preview=P.png", "A.V5"])
        if status != 0 or seen:
            fail("--quiet on a terminal: status %d, %r" % (status, seen))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
