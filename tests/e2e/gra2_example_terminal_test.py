#!/usr/bin/env python3
"""How the example GRA2 asks the terminal which picture it draws.

Arguments: the path of the morva binary (unused), the source directory.

docs/GRA2 runs without -f on a pseudo-terminal that plays the terminal's
part, with an existing picture whose name starts with '-' and holds a
blank and a quote, and a stub chafa that records its arguments. Where
MORVA_GRAPHICS does not choose, the primary device attributes decide:
4 among them gives sixels, any other answer or none leaves the choice to
chafa. The answer is never echoed and never left behind as typed input,
also when it comes in two pieces; chafa gets the picture's whole path and
a size that leaves rows 19 to 22 free.
"""

import os
import sys
import tempfile
import time

import pexpect

STUB_CHAFA = """#!/bin/sh
for a in "$@"; do printf '%s\\n' "$a"; done > "$CHAFA_LOG"
"""

# After GRA2: whatever input is still waiting, shown.
WRAPPER = ('"$0" "$1" -C; stty -icanon -echo min 0 time 3; '
           'printf "left:[%s]\\n" "$(dd bs=64 count=1 2>/dev/null | od -An -c | tr -d " \\n")"')

PICTURE = "-my chart's.png"
GRA = "-my chart's.GRA"

DA1 = "\x1b[c"

# name, MORVA_GRAPHICS, the pieces of the terminal's answer, chafa's format
CASES = [
    ("sixel terminal", None, ["\x1b[?63;1;2;4;6;9;15;16;22;28c"], "--format=sixels"),
    ("answer in two pieces", None, ["\x1b[?62;4", ";22c"], "--format=sixels"),
    ("no sixel", None, ["\x1b[?1;2c"], None),
    ("silent terminal", None, [], None),
    ("kitty chosen", "kitty", None, "--format=kitty"),
    ("sixel chosen", "SIXEL", None, "--format=sixels"),
    ("text chosen", "braille", None, "--format=symbols"),
]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run_case(source, folder, name, choice, answer, expected_format):
    log = os.path.join(folder, "chafa.log")
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, PATH=os.path.join(folder, "bin") + os.pathsep + "/usr/bin:/bin",
               CHAFA_LOG=log, DISPLAY="", WAYLAND_DISPLAY="", TERM="xterm-256color")
    env.pop("MORVA_GRAPHICS", None)
    if choice is not None:
        env["MORVA_GRAPHICS"] = choice
    child = pexpect.spawn("/bin/sh", ["-c", WRAPPER, os.path.join(source, "docs", "GRA2"), GRA],
                          cwd=folder, env=env, dimensions=(25, 80), timeout=10, encoding="utf-8")
    start = time.monotonic()
    if answer is None:
        child.expect(r"left:\[(.*)\]")
        check(DA1 not in child.before, f"{name}: the terminal was asked, though the user chose")
    else:
        child.expect_exact(DA1)
        for piece in answer:
            time.sleep(0.05)
            child.send(piece)
        child.expect(r"left:\[(.*)\]")
        check("63;1" not in child.before and "62;4" not in child.before, f"{name}: the answer was echoed")
    left = child.match.group(1)
    child.expect(pexpect.EOF)
    check(left == "", f"{name}: left as typed input: {left!r}")
    check(time.monotonic() - start < 5.0, f"{name}: took {time.monotonic() - start:.1f} s")
    with open(log) as f:
        arguments = f.read().splitlines()
    expected = ([expected_format] if expected_format else []) + [
        "--size=80x17", os.path.join(folder, PICTURE)]
    check(arguments == expected, f"{name}: chafa got {arguments!r}")


def main():
    source = os.path.abspath(sys.argv[2])
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "bin"))
        stub = os.path.join(folder, "bin", "chafa")
        with open(stub, "w") as f:
            f.write(STUB_CHAFA)
        os.chmod(stub, 0o755)
        with open(os.path.join(folder, PICTURE), "wb") as f:
            f.write(b"\x89PNG")
        for case in CASES:
            try:
                run_case(source, folder, *case)
                print(f"ok   {case[0]}")
            except Exception as error:  # report every case, then fail
                failures += 1
                print(f"FAIL {case[0]}: {error}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
