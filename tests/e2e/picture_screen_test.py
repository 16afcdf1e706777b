#!/usr/bin/env python3
"""How the preview reaches terminals of every kind.

Arguments: the path of the morva binary, the source directory.

  1. with a sixel or kitty picture, the screen is cleared and the titles
     written before the first byte of the picture: the terminal as the
     bytes before it leave it shows the two titles and nothing else;
  2. a terminal of type dumb, and one of no type, get the plain lines of a
     pipe: no escape sequence, the screens as lines, answers read as lines;
  3. a picture chosen inside tmux (which shows none): the dialogue's text
     is gone from the viewport's columns 31 to 80, as with symbols;
  4. Ctrl-Z while GRA2 runs, then fg: the key box comes back over what
     GRA2 prints after it.
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import unicodedata

import pexpect

import scenarios
from gra2_screen_test import Window, shows

PLOT = b"L 1000 2000 3000 4000 0 1\r\nC 15000 15000 5000 0 3\r\n"
TITLES = ["MORVA Previewer Ver 1.00", "Screen size(300mm\u00d7"]
PICTURE_STARTS = {"sixel": "\x1bP", "kitty": "\x1b_Ga=T"}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def shown_text(output):
    """The 80 x 25 cells a terminal shows after `output`: text, cursor moves
    and the screen erase; other sequences change no cell."""
    cells = [[" "] * 80 for _ in range(25)]
    row = column = 0
    at = 0
    while at < len(output):
        c = output[at]
        if c == "\x1b":
            csi = re.match(r"\x1b\[([0-9;?]*)([A-Za-z])", output[at:])
            if csi:
                parameters, final = csi.groups()
                if final == "H":
                    numbers = [int(n) if n else 1 for n in parameters.split(";")] + [1, 1]
                    row, column = numbers[0] - 1, numbers[1] - 1
                elif final == "J" and parameters == "2":
                    cells = [[" "] * 80 for _ in range(25)]
                at += csi.end()
                continue
            end = output.find("\x1b\\", at)  # APC, DCS: up to the string terminator
            at = end + 2 if output[at + 1] in "_P" and end >= 0 else at + 2
            continue
        if c in "\r\n":
            column = 0 if c == "\r" else column
            row += c == "\n"
        elif c >= " " and 0 <= row < 25 and 0 <= column < 80:
            cells[row][column] = c
            column += 2 if unicodedata.east_asian_width(c) in "WF" else 1
            if column <= 80 and unicodedata.east_asian_width(c) in "WF":
                cells[row][column - 1] = ""
        at += 1
    return ["".join(line) for line in cells]


def session_env(folder, **changes):
    env = scenarios.session_folder(folder, PLOT, "#!/bin/sh\n")
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def answer_defaults(child):
    for _ in range(8):  # the GRA file's name and the defaults
        time.sleep(0.2)
        child.send("\r")


def clear_and_titles_come_before_the_picture(binary):
    for graphics, start in PICTURE_STARTS.items():
        with tempfile.TemporaryDirectory() as folder:
            child = pexpect.spawn(binary, ["SAMPLE.V5"], cwd=folder, env=session_env(folder, MORVA_GRAPHICS=graphics),
                                  dimensions=(25, 80), timeout=20, encoding="utf-8", codec_errors="replace")
            child.expect(re.escape("CANDY5(4) V5(V3) File"))
            output = child.before + child.after
            answer_defaults(child)
            child.expect(re.escape("[ Y or N ]"))
            output += child.before + child.after
            child.terminate(force=True)
            first = output.find(start)
            check(first >= 0, f"{graphics}: no picture")
            rows = shown_text(output[:first])
            check(rows[0].startswith(TITLES[0]) and rows[1].startswith(TITLES[1]),
                  f"{graphics}: the titles are not there before the picture:\n" + "\n".join(rows))
            check(all(not row.strip() for row in rows[2:]) and not rows[0][30:].strip(),
                  f"{graphics}: the old screen stands when the picture comes:\n" + "\n".join(rows))


def dumb_and_untyped_terminals_get_plain_lines(binary):
    for term in ("dumb", None):
        with tempfile.TemporaryDirectory() as folder:
            child = pexpect.spawn(binary, ["SAMPLE.V5"], cwd=folder, env=session_env(folder, TERM=term),
                                  dimensions=(25, 80), timeout=20, encoding="utf-8", codec_errors="replace")
            child.expect(re.escape("CANDY5(4) V5(V3) File"))
            output = child.before + child.after
            for _ in range(8):
                child.sendline("")
            child.expect(re.escape("[ Y or N ]"))
            output += child.before + child.after
            child.sendline("n")
            child.sendline("")
            child.sendline("")
            child.expect(pexpect.EOF)
            output += child.before
            child.close()
            check(child.exitstatus == 0, f"TERM={term}: exit status {child.exitstatus}")
            check("\x1b" not in output, f"TERM={term}: escape sequences: {output[:200]!r}")
            check(TITLES[0] in output, f"TERM={term}: no preview titles")
            made = os.path.exists(os.path.join(folder, "SAMPLE.GRA"))
            check(made, f"TERM={term}: no GRA file")


def tmux_command(binary, folder, graphics):
    return (f"cd {shlex.quote(folder)} && env PATH={shlex.quote(folder + '/bin:/usr/bin:/bin')} "
            f"MORVAPATH={shlex.quote(folder)} MORVA_GRAPHICS={graphics} {shlex.quote(binary)} SAMPLE.V5; sleep 60")


def forced_pictures_in_tmux_clear_the_text(binary):
    for graphics in PICTURE_STARTS:
        with tempfile.TemporaryDirectory() as folder:
            session_env(folder)  # the plot file and a silent GRA2
            window = Window(folder, tmux_command(binary, folder, graphics))
            try:
                window.wait_for(shows("SAMPLE.V5"))
                window.press(*(["Enter"] * 8))
                rows = window.wait_for(shows("[ Y or N ]"))
                left_over = [row for row in rows if row[30:].strip()]
                check(not left_over, f"{graphics}: text beside the picture:\n" + "\n".join(rows))
                check(rows[0].startswith(TITLES[0]), f"{graphics}: no titles:\n" + "\n".join(rows))
            finally:
                window.close()


GRA2_WITH_A_PAUSE = """#!/bin/sh
echo "GRA2 starts"
sleep 3
echo "GRA2 ends"
"""


def key_box_comes_back_after_ctrl_z_in_gra2(binary):
    with tempfile.TemporaryDirectory() as folder:
        env = scenarios.session_folder(folder, PLOT, GRA2_WITH_A_PAUSE)
        with open(os.path.join(folder, "rc"), "w") as f:
            f.write("PS1='shell$ '\n")
        window = Window(folder, f"env PATH={shlex.quote(env['PATH'])} bash --noprofile --rcfile {folder}/rc -i")
        try:
            window.wait_for(shows("shell$"))
            window.press(f"cd {shlex.quote(folder)} && MORVAPATH={shlex.quote(folder)} MORVA_GRAPHICS=text "
                         f"{shlex.quote(binary)} SAMPLE.V5", "Enter")
            window.wait_for(shows("SAMPLE.V5"))
            window.press(*(["Enter"] * 8), "n")
            window.wait_for(shows("GRA2 starts"))
            window.press("C-z")
            window.wait_for(shows("Stopped"))
            window.press("fg", "Enter")
            rows = window.wait_for(shows("Hit any key !!"))
            check(any("GRA2 ends" in row for row in rows), "GRA2's words after fg are not there:\n" + "\n".join(rows))
            check(rows[19].startswith("\u250f") and "Hit any key !!" in rows[20] and rows[21].startswith("\u2517"),
                  "the key box is not whole on rows 20 to 22:\n" + "\n".join(rows))
            window.press("Space")
            window.wait_for(lambda rows: sum("GRA2 starts" in row for row in rows) == 1 and
                            any("Hit any key !!" in row for row in rows) and any("GRA2 ends" in row for row in rows))
            window.press("Space")
            window.wait_for(shows("shell$"))
        finally:
            window.close()


def main():
    return scenarios.run((clear_and_titles_come_before_the_picture, dumb_and_untyped_terminals_get_plain_lines,
                          forced_pictures_in_tmux_clear_the_text, key_box_comes_back_after_ctrl_z_in_gra2))


if __name__ == "__main__":
    sys.exit(main())
