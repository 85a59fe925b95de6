#!/usr/bin/env python3
"""Plants small faults in a source file, one at a time, and lists those no test catches.

A fault list names the source file, the build target its tests need and the test
command, then the faults, each a text to find and the text to put in its place:

    file   illusion/cloud/PointCloud.cpp
    build  core_tests
    test   tests/core_tests --gtest_brief=1

    fault  mode 2: cosine for sine in x
    -      CX + RoundEven(X * s / 500 * cx + Z / 20)
    +      CX + RoundEven(X * c / 500 * cx + Z / 20)

The build line may name several targets, separated by blanks.
A list whose target lives in another build folder names it (relative to the
repository) with a line "dir   build-fuzz"; --build-dir gives it for the others.

The "-" text must occur exactly once in the file (add more of the line to make it so).
Several "-" lines in a row find consecutive lines of the file, whatever their indentation;
several "+" lines put several lines in their place; no "+" text deletes what was found.
Blank lines and lines starting with "#" are ignored.
The test command runs in the build folder. For each fault the file is changed, only the
named target is rebuilt, the test runs, and the file is restored, whatever happens.

A fault is caught when the test command fails. A fault that does not build is reported
apart: it says nothing about the tests, and the list should be mended.

    tools/plant_faults.py tools/faults/point_cloud.txt [more lists] [--build-dir build]
                          [--lock FILE] [--only TEXT]
    tools/plant_faults.py --check tools/faults/*.txt

--check only reads the lists and their source files: every "-" text must still occur
exactly once, so that a list cannot fall behind the code it plants faults in.

--lock holds flock(2) on FILE while the faults of a list are planted, so that other
builds that take the same lock wait rather than run alongside. Exit code: 0 when every fault
was caught, 1 when some survived or did not build, 2 for a malformed list.
"""

import argparse
import contextlib
import fcntl
import os
import re
import shlex
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class ListError(Exception):
    pass


@dataclass
class Fault:
    name: str
    line: int
    find: list = field(default_factory=list)
    replace: list = field(default_factory=list)

    def pattern(self):
        return re.compile(r"[ \t]*\n[ \t]*".join(re.escape(line) for line in self.find))

    def apply(self, text):
        return self.pattern().sub(lambda _: "\n".join(self.replace), text, count=1)


@dataclass
class FaultList:
    path: str
    source: str = ""
    target: str = ""
    test: str = ""
    build_dir: str = ""
    faults: list = field(default_factory=list)


def value_of(line, keyword):
    return line[len(keyword):].strip()


def parse_list(path):
    fault_list = FaultList(path)
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            keyword = stripped.split(None, 1)[0]
            if keyword == "file":
                fault_list.source = value_of(stripped, "file")
            elif keyword == "build":
                fault_list.target = value_of(stripped, "build")
            elif keyword == "test":
                fault_list.test = value_of(stripped, "test")
            elif keyword == "dir":
                fault_list.build_dir = value_of(stripped, "dir")
            elif keyword == "fault":
                current = Fault(value_of(stripped, "fault"), number)
                fault_list.faults.append(current)
            elif keyword in ("-", "+"):
                if current is None:
                    raise ListError(f"{path}:{number}: '{keyword}' before any 'fault'")
                (current.find if keyword == "-" else current.replace).append(stripped[1:].strip())
            else:
                raise ListError(f"{path}:{number}: unknown line: {stripped}")
    for keyword, value in (("file", fault_list.source), ("build", fault_list.target), ("test", fault_list.test)):
        if not value:
            raise ListError(f"{path}: no '{keyword}' line")
    for fault in fault_list.faults:
        if not fault.find:
            raise ListError(f"{path}:{fault.line}: fault '{fault.name}' has no '-' text")
    return fault_list


def check_list(fault_list, text):
    """Every find text must occur exactly once and the replacement must differ."""
    problems = []
    for fault in fault_list.faults:
        count = len(fault.pattern().findall(text))
        if count != 1:
            problems.append(f"{fault_list.path}:{fault.line}: the '-' text of '{fault.name}' occurs {count} times in {fault_list.source}")
        if fault.find == fault.replace:
            problems.append(f"{fault_list.path}:{fault.line}: fault '{fault.name}' changes nothing")
    return problems


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def build(build_dir, target):
    return run(["cmake", "--build", build_dir, "--target", *target.split()], ROOT) == 0


@contextlib.contextmanager
def held(lock):
    if not lock:
        yield
        return
    with open(lock, "a") as f:  # Python's descriptors are not inherited by children
        fcntl.flock(f, fcntl.LOCK_EX)
        yield


def read_source(fault_list):
    with open(os.path.join(ROOT, fault_list.source), encoding="latin-1", newline="") as f:
        return f.read()


def plant(fault_list, build_dir, only):
    source_path = os.path.join(ROOT, fault_list.source)
    original = read_source(fault_list)
    problems = check_list(fault_list, original)
    if problems:
        raise ListError("\n".join(problems))
    if not build(build_dir, fault_list.target) or run(shlex.split(fault_list.test), build_dir) != 0:
        raise ListError(f"{fault_list.path}: the tests fail (or do not build) before any fault is planted")
    survived, unbuilt = [], []
    faults = [f for f in fault_list.faults if only is None or only in f.name]
    try:
        for number, fault in enumerate(faults, 1):
            with open(source_path, "w", encoding="latin-1", newline="") as f:
                f.write(fault.apply(original))
            if not build(build_dir, fault_list.target):
                verdict = "does not build"
                unbuilt.append(fault)
            elif run(shlex.split(fault_list.test), build_dir) != 0:
                verdict = "caught"
            else:
                verdict = "SURVIVED"
                survived.append(fault)
            print(f"  [{number}/{len(faults)}] {verdict:14} {fault.name}", flush=True)
    finally:
        with open(source_path, "w", encoding="latin-1", newline="") as f:
            f.write(original)
        # A restored file must still count as changed, so the next build compiles it again.
        now = time.time()
        os.utime(source_path, (now, now))
    build(build_dir, fault_list.target)
    return survived, unbuilt


def check_only(paths):
    problems, faults = [], 0
    try:
        for path in paths:
            fault_list = parse_list(path)
            faults += len(fault_list.faults)
            problems += check_list(fault_list, read_source(fault_list))
    except (ListError, OSError) as error:  # a list broken, or its file gone
        problems.append(str(error))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 2
    print(f"{len(paths)} lists, {faults} faults: every '-' text occurs once in its file.")
    return 0


def main():
    # A stopped run still restores the file it was changing.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("lists", nargs="+")
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--lock")
    parser.add_argument("--only", help="plant only the faults whose name contains this text")
    parser.add_argument("--check", action="store_true", help="only check that the lists match their source files")
    args = parser.parse_args()
    if args.check:
        return check_only(args.lists)
    build_dir = os.path.join(ROOT, args.build_dir)
    all_survived, all_unbuilt = [], []
    try:
        for path in args.lists:
            fault_list = parse_list(path)
            print(f"{fault_list.source}: {len(fault_list.faults)} faults, tested by {fault_list.test}", flush=True)
            with held(args.lock):
                survived, unbuilt = plant(fault_list, os.path.join(ROOT, fault_list.build_dir) if fault_list.build_dir else build_dir,
                                          args.only)
            all_survived += [(fault_list, f) for f in survived]
            all_unbuilt += [(fault_list, f) for f in unbuilt]
    except ListError as error:
        print(error, file=sys.stderr)
        return 2
    for title, faults in (("Survived every test", all_survived), ("Did not build", all_unbuilt)):
        if faults:
            print(f"\n{title}:")
            for fault_list, fault in faults:
                print(f"  {fault_list.source} ({fault_list.path}:{fault.line}): {fault.name}")
    if not all_survived and not all_unbuilt:
        print("\nEvery fault was caught.")
    return 1 if all_survived or all_unbuilt else 0


if __name__ == "__main__":
    sys.exit(main())
