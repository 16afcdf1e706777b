"""Runs the scenarios of a whole-program test script.

Each scenario is a function of the morva binary's path that raises on a
fault; every one runs, each is reported, and the exit status says whether
all passed.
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
