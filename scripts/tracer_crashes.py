#!/usr/bin/env python3
"""Reads a CTest JUnit file and names the failed tests that failed only because the leak
checker's tracer crashed at process exit after every case had passed: their output holds
"Tracer caught signal" and "LeakSanitizer has encountered a fatal error", a passed test
summary and no failed case. Prints a CTest regex matching those tests (nothing when there
are none); exits 1 when any other test failed, so a retry never hides a real failure."""
import re
import sys
import xml.etree.ElementTree as ET

SIGNATURE = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")


def crashed_after_passing(output):
    return (all(s in output for s in SIGNATURE) and "[  PASSED  ]" in output
            and "[  FAILED  ]" not in output)


def main(path):
    crashed, other = [], []
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status") != "fail":
            continue
        output = "".join(node.text or "" for node in case.iter("system-out"))
        (crashed if crashed_after_passing(output) else other).append(case.get("name"))
    if crashed:
        print("^(" + "|".join(re.escape(name) for name in crashed) + ")$")
    return 1 if other else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
