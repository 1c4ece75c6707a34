#!/usr/bin/env python3
"""Checks that a real fault in a test ends the test process at once, by its signal, with a stack.

Runs the fault probe (tests/crash/FaultTest.cpp, built with the tests' own main) once for each
fault it can make and looks at how the process ended: killed by the signal of the fault, the
signal told once, and a stack that names the faulting test's code. A handler that returns to the
faulting instruction tells the signal again and again; the run is stopped at the second telling.
Usage: check_crash.py <fault probe>"""
import os
import re
import signal
import subprocess
import sys
import threading

FAULTS = [
    "null write",
    "null write on a worker thread",
    "write into a dead frame by a late answer",
]
# A frame of backtrace_symbols: "binary(symbol+0x1f)[0x5555...]", the symbol mangled.
TEST_FRAME = re.compile(r"\(\w*FaultTest\w*\+0x[0-9a-f]+\)\[0x[0-9a-f]+\]")
# A hung probe is stopped long after any machine has ended it: this is no measure of speed.
HUNG_SECONDS = 600


def run(probe, fault):
    """The probe's output and return code, or None when the fault was told more than once."""
    env = dict(os.environ, PORTAL_FAULT=fault)
    probe_process = subprocess.Popen([probe], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     text=True, errors="replace")
    watchdog = threading.Timer(HUNG_SECONDS, probe_process.kill)
    watchdog.start()
    lines = []
    tellings = 0
    for line in probe_process.stdout:
        if len(lines) < 400:
            lines.append(line)
        if "(SIGSEGV)" in line:
            tellings += 1
            if tellings > 1:
                probe_process.kill()
                break
    probe_process.wait()
    watchdog.cancel()
    return lines, probe_process.returncode, tellings


def main():
    probe = sys.argv[1]
    failed = False
    for fault in FAULTS:
        lines, code, tellings = run(probe, fault)
        frames = [line.strip() for line in lines if TEST_FRAME.search(line)]
        problems = []
        if tellings > 1:
            problems.append("the fault was told again and again: the process went back to it instead of ending")
        elif code != -signal.SIGSEGV:
            problems.append("the process ended with %s, not by SIGSEGV" % code)
        if tellings == 0:
            problems.append("nothing told the signal")
        if not frames:
            problems.append("no stack naming the test's code")
        if problems:
            failed = True
            print("FAIL %s: %s" % (fault, "; ".join(problems)))
            print("".join("    " + line for line in lines[-60:]), end="")
        else:
            print("PASS %s: ended by SIGSEGV, told once, its stack holding %s" % (fault, frames[0]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
