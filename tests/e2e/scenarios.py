"""Shared parts of the whole-program session scripts.

A scenario is a function of the morva binary's path that raises on a
fault; `run` runs every one, reports each, and its exit status says
whether all passed. `session_folder` fills the folder a session runs in.
"""

import os
import sys


def run(scenarios):
    binary = os.path.abspath(sys.argv[1])
    failures = 0
    for scenario in scenarios:
        try:
            scenario(binary)
            print(f"ok   {scenario.__name__}")
        except Exception as error:  # report every scenario, then fail
            failures += 1
            print(f"FAIL {scenario.__name__}: {error}")
    return 1 if failures else 0


def session_folder(folder, plot, gra2_script):
    """Writes SAMPLE.V5 and a GRA2 placed first on PATH; returns the
    environment of a session in the folder: no MORVA.INI, so the defaults
    hold, and the preview chosen by detection."""
    with open(os.path.join(folder, "SAMPLE.V5"), "wb") as f:
        f.write(plot)
    bin_dir = os.path.join(folder, "bin")
    os.mkdir(bin_dir)
    stub = os.path.join(bin_dir, "GRA2")
    with open(stub, "w") as f:
        f.write(gra2_script)
    os.chmod(stub, 0o755)
    env = dict(os.environ)
    env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
    env["MORVAPATH"] = folder
    env["TERM"] = "xterm-256color"
    env["LANG"] = "C.UTF-8"
    env.pop("MORVA_GRAPHICS", None)
    return env
