#!/usr/bin/env python3
# Fails when an include in controls/grid breaks the layering of a view family (model, then layout,
# then paint, then input: a folder includes only its own and earlier ones) or when headers of the grid
# include each other in a cycle. With --report it also counts the knots between units (a header and its
# .cpp files) of each family, for people to follow the tidying.
import os
import re
import sys

LAYERS = ["model", "layout", "paint", "input"]
ROOT = "controls/grid"
INCLUDE = re.compile(r'^\s*#\s*include\s+"(controls/grid/[^"]+)"', re.M)


def grid_files(top):
    for folder, _, names in os.walk(os.path.join(top, ROOT)):
        for name in names:
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(folder, name), top)


def layer_of(path):
    """(family folder, rank) of a file inside a layered family, else None."""
    parts = path.split("/")
    if len(parts) >= 5 and parts[3] in LAYERS:
        return "/".join(parts[:3]), LAYERS.index(parts[3])
    return None


def strongly_connected(graph):
    """Tarjan's components of the graph, each as a sorted list."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return result


def main():
    top = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    report = "--report" in sys.argv[1:]
    includes = {}
    for path in sorted(grid_files(top)):
        with open(os.path.join(top, path), encoding="utf-8") as source:
            includes[path] = INCLUDE.findall(source.read())

    failures = []
    families = {layer_of(path)[0] for path in includes if layer_of(path)}
    for path in sorted(includes):
        parts = path.split("/")
        if len(parts) == 4 and "/".join(parts[:3]) in families:
            failures.append(f"{path}: a file of a layered folder lies outside {', '.join(LAYERS)}")
    for path, targets in includes.items():
        source = layer_of(path)
        for target in targets:
            if target not in includes:
                failures.append(f"{path}: includes {target}, which is not there")
                continue
            wanted = layer_of(target)
            # A family builds on the table family layer by layer, so the direction holds across them.
            if source and wanted and wanted[1] > source[1]:
                failures.append(f"{path}: a {LAYERS[source[1]]} file includes {target} ({LAYERS[wanted[1]]})")

    headers = {path: [t for t in targets if t.endswith(".h")] for path, targets in includes.items() if path.endswith(".h")}
    for component in strongly_connected(headers):
        if len(component) > 1 or component[0] in headers.get(component[0], ()):
            failures.append("headers include each other in a cycle: " + ", ".join(component))

    if report:
        stems = {path[:-2] for path in includes if path.endswith(".h")}

        def unit(path):
            # A .cpp without its own header belongs to the header of its folder its name starts with.
            stem = path.rsplit(".", 1)[0]
            owners = [s for s in stems if stem.startswith(s) and os.path.dirname(s) == os.path.dirname(stem)]
            return max(owners, key=len) if owners else stem

        for family in sorted(families):
            units = {}
            for path, targets in includes.items():
                if path.startswith(family + "/"):
                    units.setdefault(unit(path), set()).update(
                        unit(t) for t in targets if t.startswith(family + "/") and unit(t) != unit(path))
            with_header = {u for u in units if u in stems}
            graph = {u: {t for t in units[u] if t in with_header} for u in with_header}
            knots = [c for c in strongly_connected(graph) if len(c) > 1]
            print(f"{family}: {len(with_header)} units with a header; knots of "
                  f"{[len(c) for c in knots] or 'none'}")

    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"{len(failures)} finding(s) against the grid's include rules", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
