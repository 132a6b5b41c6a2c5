#!/usr/bin/env python3
"""Lists the include edges between the stage folders and fails on one that
runs backwards.

The stages, each with the stages it may include (directly or through the
ones it names):

    platform
    engine/base                  <- platform
    engine/kernel                <- engine/base
    engine/grammar/diagnostics   <- engine/kernel
    engine/grammar/model         <- diagnostics
    engine/grammar/tokens        <- model, engine/kernel
    engine/grammar/reader        <- tokens
    engine/grammar/automaton     <- model, engine/kernel
    engine/grammar (the entry)   <- reader, automaton
    engine/front                 <- engine/grammar
    engine/codegen               <- engine/front
    runtime/include              (the installed records of generated parsers; stand alone)
    engine/kernel                <- runtime/include (its run-time build takes those records from there)
    runtime                      <- engine/kernel (and what it builds on), no compiler
    tools, tests (golden), ide   <- the engine

Files under tests/, testing/ and bench/ folders follow a looser rule: they
may also include anything of their own group (for a grammar stage, the whole
grammar compiler with its entry), since their programs link the group's
library; they still may not reach above it (a kernel test cannot include the
grammar compiler, a grammar test cannot include the facade). Two test
groups reach further on purpose: the run-time library's tests compile their
tables with the engine to compare the two drivers, and the code generators'
tests check the template decoder against the packer's encoder in tools/.

Usage: scripts/check-layers.py [--quiet]   (exit status 1 on a backward edge)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# stage -> the stages it names as dependencies
DEPENDS = {
    "platform": [],
    "engine/base": ["platform"],
    "runtime/include": [],
    "engine/kernel": ["engine/base", "runtime/include"],
    "engine/grammar/diagnostics": ["engine/kernel"],
    "engine/grammar/model": ["engine/grammar/diagnostics"],
    "engine/grammar/tokens": ["engine/grammar/model", "engine/kernel"],
    "engine/grammar/reader": ["engine/grammar/tokens"],
    "engine/grammar/automaton": ["engine/grammar/model", "engine/kernel"],
    "engine/grammar": ["engine/grammar/reader", "engine/grammar/automaton"],
    "engine/front": ["engine/grammar"],
    "engine/codegen": ["engine/front"],
    "engine": ["engine/codegen"],  # the library entry (Tarvocore.cpp)
    "runtime": ["engine/kernel"],
    "tools": ["engine"],
    "tests": ["engine"],
    "ide": ["engine"],
}

# The group a test of the stage may reach into.
GROUP = {stage: stage for stage in DEPENDS}
for sub in ("diagnostics", "model", "tokens", "reader", "automaton"):
    GROUP["engine/grammar/" + sub] = "engine/grammar"

# What the tests of a group may include beyond the group itself.
TEST_EXTRA = {"runtime": ["engine"], "engine/codegen": ["tools"]}

LOOSE_FOLDERS = {"tests", "testing", "bench"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def closure(stage):
    """Every stage that stage may include, itself included."""
    seen = {stage}
    todo = [stage]
    while todo:
        current = todo.pop()
        for dependency in DEPENDS[current]:
            if dependency not in seen:
                seen.add(dependency)
                todo.append(dependency)
    return seen


def stage_of(path):
    """The stage of a repository path: the longest stage folder it lies in."""
    best = None
    for stage in DEPENDS:
        if path == stage or path.startswith(stage + "/"):
            if best is None or len(stage) > len(best):
                best = stage
    return best


def is_loose(path):
    return any(part in LOOSE_FOLDERS for part in path.split("/")[:-1])


def allowed(source_stage, loose):
    stages = closure(source_stage)
    if loose:
        group = GROUP[source_stage]
        stages |= closure(group)
        stages |= {stage for stage in DEPENDS if GROUP[stage] == group}
        for extra in TEST_EXTRA.get(group, []):
            stages |= closure(extra)
    return stages


def source_files():
    for top in ("platform", "engine", "runtime", "tools", "tests", "ide"):
        base = os.path.join(ROOT, top)
        for folder, subfolders, files in os.walk(base):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), ROOT).replace(os.sep, "/")


def main():
    quiet = "--quiet" in sys.argv[1:]
    edges = {}  # (from, to, loose) -> count
    backward = []
    for path in source_files():
        source_stage = stage_of(path)
        if source_stage is None:
            continue
        loose = is_loose(path)
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_stage = stage_of(target)
                if target_stage is None or target_stage == source_stage:
                    continue  # a file of the same folder, or outside the stages
                key = (source_stage, target_stage, loose)
                edges[key] = edges.get(key, 0) + 1
                if target_stage not in allowed(source_stage, loose):
                    backward.append("%s:%d: includes %s (%s -> %s)" %
                                    (path, number, target, source_stage, target_stage))
    if not quiet:
        print("include edges between stages (count, from -> to; * from tests, testing or bench):")
        for (source, target, loose), count in sorted(edges.items()):
            print("  %4d  %s%s -> %s" % (count, source, " *" if loose else "", target))
    if backward:
        print("backward include edges:")
        for line in backward:
            print("  " + line)
        return 1
    if not quiet:
        print("no backward edges")
    return 0


if __name__ == "__main__":
    sys.exit(main())
