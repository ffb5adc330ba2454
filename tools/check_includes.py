#!/usr/bin/env python3
"""Checks that every #include "..." of a project header stays inside the
including library or goes to one it links, directly or through others.

The link graph comes from the file CMake writes (build/library_graph.txt),
one unit a line: NAME FOLDER [LINKED...]. A unit owns every file below its
folder (the deepest folder wins). tests/ and benchmarks/ mirror the sources:
a file under tests/gx/ belongs to the tests of the unit owning gx/, and may
include what that unit reaches, the test helpers (unit test_support) and the
test files of the units it reaches. Headers outside every unit and outside
tests/ (tools/) are for tests and benchmarks only.

Library sources see the OS and driver headers (SDL, EGL, OpenAL, ALSA,
libsecret, curl, GStreamer) only in platform/linux/ folders.

Usage: check_includes.py --graph FILE [--root DIR]
Prints one line per fault, FILE:LINE: ..., and exits 1 if any.
"""

import argparse
import os
import re
import sys

MIRRORS = ("tests", "benchmarks")
TEST_HELPERS = "test_support"
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')
OS_HEADERS = re.compile(r"^(SDL2?/|SDL[_.]|EGL/|AL/|alsa/|libsecret/|curl/|gst/)")
OS_LAYER = "platform/linux/"


class Graph:
    def __init__(self, lines):
        self.folders = {}
        self.links = {}
        for number, line in enumerate(lines, 1):
            words = line.split()
            if not words:
                continue
            if len(words) < 2:
                raise ValueError(f"graph line {number}: a unit needs a name and a folder")
            name, folder, linked = words[0], words[1].strip("/"), words[2:]
            self.folders[name] = folder
            self.links[name] = linked
        for name, linked in self.links.items():
            for other in linked:
                if other not in self.links:
                    raise ValueError(f"{name} links {other}, which the graph does not define")

    def reach(self, name):
        """The unit and every unit it links, directly or not."""
        seen = set()
        pending = [name]
        while pending:
            unit = pending.pop()
            if unit in seen:
                continue
            seen.add(unit)
            pending.extend(self.links.get(unit, ()))
        return seen

    def owner(self, path):
        """The unit owning a repository-relative path, or None."""
        best = None
        for name, folder in self.folders.items():
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(self.folders[best]):
                    best = name
        return best


class Place:
    """Where a file sits: in a unit, in a unit's tests, or outside both."""

    def __init__(self, graph, path):
        self.unit = graph.owner(path)
        self.tests_of = None
        top, _, rest = path.partition("/")
        if top in MIRRORS and self.unit is None:
            self.tests_of = graph.owner(rest)

    def describe(self):
        if self.unit:
            return self.unit
        if self.tests_of:
            return f"the tests of {self.tests_of}"
        return "no library"


def reachable(graph, source):
    """The units whose files a file at `source` may include."""
    if source.unit:
        return graph.reach(source.unit)
    reach = graph.reach(source.tests_of)
    if TEST_HELPERS in graph.links:
        reach |= graph.reach(TEST_HELPERS)
    return reach


def allowed(graph, source, target):
    """Whether a file at `source` may include the one at `target`."""
    reach = reachable(graph, source)
    if target.unit:
        return target.unit in reach
    if target.tests_of:
        return source.tests_of is not None and target.tests_of in reach
    return source.tests_of is not None  # the writer tools' own sources


def source_files(root, graph):
    tops = {folder.split("/")[0] for folder in graph.folders.values()} | set(MIRRORS)
    for top in sorted(tops):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, including, included):
    """The repository-relative path of a project header, or None."""
    for base in (root, os.path.join(root, os.path.dirname(including))):
        candidate = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(candidate):
            relative = os.path.relpath(candidate, root)
            if not relative.startswith(".."):
                return relative.replace(os.sep, "/")
    return None


def check(root, graph):
    """Every upward include as a FILE:LINE: message."""
    problems = []
    for path in source_files(root, graph):
        source = Place(graph, path)
        if source.unit is None and source.tests_of is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                system = SYSTEM_INCLUDE.match(line)
                if system and source.unit and OS_HEADERS.match(system.group(1)) and OS_LAYER not in path:
                    problems.append(f"{path}:{number}: <{system.group(1)}> outside a {OS_LAYER} folder")
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = resolve(root, path, match.group(1))
                if header is None:
                    continue
                target = Place(graph, header)
                if not allowed(graph, source, target):
                    problems.append(
                        f"{path}:{number}: upward include of {header} ({target.describe()}): "
                        f"{source.describe()} may use only {', '.join(sorted(reachable(graph, source)))}")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--graph", required=True, help="the link graph CMake writes")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the repository root")
    options = parser.parse_args(argv)
    try:
        with open(options.graph, encoding="utf-8") as text:
            graph = Graph(text.read().splitlines())
    except (OSError, ValueError) as error:
        print(f"check_includes: {error}", file=sys.stderr)
        return 2
    problems = check(os.path.abspath(options.root), graph)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
