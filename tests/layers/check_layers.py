#!/usr/bin/env python3
"""Checks the layers of the program.

Widget-free targets stay free of widgets: reads the build graph (cmake --graphviz on a fresh
configure of the source tree) and fails when a checked target reaches Qt Widgets (or a Qt module
built on it, such as Qt Print Support) through any chain of linked libraries; then follows the
#include lines of the checked targets' sources through the project's own headers and fails when
one of them reaches a header of those modules, which a missing link would not show (a header-only
use compiles wherever Qt's include folder is known).

The stores read rows by column name: no source of a widget-free library reads a result or a
dataset row by a column number. The windows hold no SQL text: no string literal in a source of a
window library is a statement.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtWebEngineWidgets", "QtSvgWidgets", "QtOpenGLWidgets")


def widget_target(label):
    return label == "Qt6::PrintSupport" or re.fullmatch(r"Qt6::\w*Widgets", label) is not None


def read_graph(cmake, source_dir):
    work = tempfile.mkdtemp(prefix="vareko-layers-")
    with open(os.path.join(work, "CMakeGraphVizOptions.cmake"), "w") as options:
        options.write("set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n")
    dot = os.path.join(work, "graph.dot")
    try:
        run = subprocess.run([cmake, "-S", source_dir, "-B", work, "-G", "Ninja", "-DVAREKO_BUILD_BENCH=OFF",
                              "--graphviz=" + dot], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("configuring for the build graph failed:\n" + run.stdout + run.stderr)
        with open(dot, encoding="utf-8") as graph:
            lines = graph.readlines()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    labels, edges = {}, collections.defaultdict(list)
    for line in lines:
        node = re.match(r'\s*"(\w+)" \[ label = "([^"]+)"', line)
        if node:
            labels[node.group(1)] = node.group(2)
            continue
        edge = re.match(r'\s*"(\w+)" -> "(\w+)"', line)
        if edge:
            edges[edge.group(1)].append(edge.group(2))
    by_label = {label: node for node, label in labels.items()}
    return labels, edges, by_label


def path_to_widgets(start, labels, edges):
    """The chain of targets from start to a widget module, or None."""
    came_from = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        if widget_target(labels[node]):
            chain = []
            while node is not None:
                chain.append(labels[node])
                node = came_from[node]
            return list(reversed(chain))
        for following in edges.get(node, []):
            if following not in came_from:
                came_from[following] = node
                queue.append(following)
    return None


INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def widget_header(name, widget_headers):
    return name.split("/")[0] in WIDGET_MODULES or name in widget_headers


def include_chain(path, roots, widget_headers, seen):
    """The chain of files from path to a widget header, or None."""
    if path in seen:
        return None
    seen.add(path)
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return None
    for quote, name in INCLUDE.findall(text):
        if quote == "<":
            if widget_header(name, widget_headers):
                return [path, "<" + name + ">"]
            continue
        for root in [os.path.dirname(path)] + roots:
            candidate = os.path.normpath(os.path.join(root, name))
            if os.path.isfile(candidate):
                rest = include_chain(candidate, roots, widget_headers, seen)
                if rest:
                    return [path] + rest
                break
    return None


def read_listing(path):
    """(target, source folder, sources) of each line of a listing written by CMake."""
    listed = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            if line.strip():
                target, folder, sources = line.rstrip("\n").split("\t")
                paths = [s if os.path.isabs(s) else os.path.join(folder, s) for s in sources.split(";") if s]
                listed.append((target, [os.path.normpath(p) for p in paths
                                        if p.endswith((".cpp", ".h")) and "_autogen" not in p]))
    return listed


# A row value read by a column number: result.value(row, 3), dataset.valueAt(row, 0).
POSITIONAL_READ = re.compile(r"\b(?:value|valueAt|isNull)\(\s*[\w.()]+\s*,\s*\d+\s*\)")
STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
STATEMENT = re.compile(r"\bselect\b.*\bfrom\b|\binsert\s+into\b|\bupdate\s+\w+\s+set\b|\bdelete\s+from\b",
                       re.I)


def without_comments(text):
    return re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)


def positional_reads(path):
    text = without_comments(open(path, encoding="utf-8", errors="replace").read())
    return [match.group(0) for match in POSITIONAL_READ.finditer(text)]


def statements(path):
    text = without_comments(open(path, encoding="utf-8", errors="replace").read())
    # Adjacent literals are one text: "select *" "\nfrom partner".
    text = re.sub(r'"\s*"', "", text)
    return [literal for literal in STRING_LITERAL.findall(text) if STATEMENT.search(literal)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--targets", required=True, help="file of lines: target, source folder, sources")
    parser.add_argument("--widget-includes", required=True, help="file of the Qt include folders of the widget modules")
    parser.add_argument("--windows", required=True, help="file of lines: window library, source folder, sources")
    args = parser.parse_args()

    checked = read_listing(args.targets)
    windows = read_listing(args.windows)

    widget_headers = set()
    with open(args.widget_includes, encoding="utf-8") as folders:
        widget_folders = folders.read().strip().split(";")
    for folder in widget_folders:
        if os.path.basename(folder) in WIDGET_MODULES and os.path.isdir(folder):
            widget_headers.update(os.listdir(folder))

    labels, edges, by_label = read_graph(args.cmake, args.source_dir)
    roots = [os.path.join(args.source_dir, "src"), os.path.join(args.source_dir, "tests")]
    faults = []
    shown = lambda path: os.path.relpath(path, args.source_dir)
    for target, sources in checked:
        if target not in by_label:
            faults.append(f"{target}: not in the build graph")
            continue
        chain = path_to_widgets(by_label[target], labels, edges)
        if chain:
            faults.append(f"{target} links widgets: " + " -> ".join(chain))
        for path in sources:
            files = include_chain(path, roots, widget_headers, set())
            if files:
                faults.append(f"{target} includes widgets: " + " -> ".join(shown(f) for f in files[:-1]) +
                              " -> " + files[-1])
            if "/src/" in path:
                for read in positional_reads(path):
                    faults.append(f"{shown(path)} reads a row by column number: {read}")
    for target, sources in windows:
        for path in sources:
            for statement in statements(path):
                faults.append(f"{shown(path)} ({target}) holds SQL text: {statement[:70]}")

    for fault in faults:
        print(fault)
    print(f"{len(checked)} widget-free targets and {len(windows)} window libraries checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
