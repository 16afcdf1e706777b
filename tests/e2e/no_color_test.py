#!/usr/bin/env python3
"""NO_COLOR on the terminal: the start screen in the terminal's own colours.

Arguments: the path of the morva binary, the source directory.

A non-empty NO_COLOR (no-color.org) leaves out every foreground and
background colour of the text, and keeps reverse video, which marks the
prompts; an empty one is as none. The preview's symbols keep the drawing's
colours: they are its content.
"""

import os
import re
import sys
import tempfile

import pexpect

import scenarios

TITLE = re.escape("CANDY5(4) V5(V3) File")
PLOT = b"C 15000 15000 5000 1 2\r\n"
# A cell's style as the program writes it: colour codes, then 7 for reverse.
STYLE = re.compile(r"\x1b\[0;(\d+);(\d+)((?:;\d+)*)m")


def styles_of_session(binary, no_color):
    """The styles written from the start to the finished preview."""
    with tempfile.TemporaryDirectory() as folder:
        env = scenarios.session_folder(folder, PLOT, "#!/bin/sh\n")
        env["MORVA_GRAPHICS"] = "braille"
        env.pop("NO_COLOR", None)
        if no_color is not None:
            env["NO_COLOR"] = no_color
        child = pexpect.spawn(binary, ["SAMPLE.V5"], cwd=folder, env=env, dimensions=(25, 80), timeout=20,
                              encoding="utf-8", codec_errors="replace")
        child.expect(TITLE)
        start = child.before + child.after
        for _ in range(8):  # the kept answers, to the preview and the margin question
            child.send("\r")
        child.expect("Y or N")
        shown = start + child.before + child.after
        child.terminate(force=True)
        return STYLE.findall(shown)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def no_color_keeps_reverse_video_and_the_preview(binary):
    plain = styles_of_session(binary, "1")
    text = [s for s in plain if s[0] == "39"]
    check(text, "no text in the terminal's colours")
    check(all(s[1] == "49" for s in text), f"a text background: {set(text)}")
    check(any(";7" in s[2] for s in text), "no reverse video left")
    # Only the preview's symbols have colours: the circle in colour 2 (red) on white.
    coloured = {s[:2] for s in plain if s[0] != "39"}
    check(coloured and all(bg == "47" for _, bg in coloured), f"text colours left: {coloured}")


def colours_without_no_color(binary):
    for value in (None, ""):
        styles = styles_of_session(binary, value)
        check(not any(s[0] == "39" for s in styles), f"NO_COLOR={value!r} took the colours away")
        check(any(s[0] in ("33", "36") for s in styles), f"NO_COLOR={value!r}: no coloured prompts")


def main():
    return scenarios.run((no_color_keeps_reverse_video_and_the_preview, colours_without_no_color))


if __name__ == "__main__":
    sys.exit(main())
