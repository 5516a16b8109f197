#!/usr/bin/env python3
# scripts/check-grid-layers.py over small trees of its own (a copy of the script beside a controls/grid
# folder, as in the project): a tree that keeps the rules passes, and each kind of break fails naming it.
#   CheckGridLayersTest.py PATH/TO/check-grid-layers.py
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None  # set from the command line

G = "controls/grid/"

# A grid of two view families that keeps every rule: each folder includes its own and earlier layers,
# the banded family builds on the table family's earlier layers, and no headers include each other.
CLEAN = {
    "common/Base.h": [],
    "common/Util.cpp": ["common/Base.h"],
    "tableview/model/View.h": ["common/Base.h"],
    "tableview/model/Column.h": ["tableview/model/View.h"],
    "tableview/model/View.cpp": ["tableview/model/View.h", "tableview/model/Column.h"],
    "tableview/layout/Layout.h": ["tableview/model/View.h"],
    "tableview/paint/Painter.h": ["tableview/layout/Layout.h", "tableview/model/Column.h"],
    "tableview/input/Controller.h": ["tableview/paint/Painter.h"],
    "tableview/input/Controller.cpp": ["tableview/input/Controller.h", "common/Base.h"],
    "bandedview/model/Bands.h": ["tableview/model/View.h"],
    "bandedview/paint/BandPainter.h": ["bandedview/model/Bands.h", "tableview/layout/Layout.h"],
}


def write_tree(top, files):
    os.makedirs(os.path.join(top, "scripts"))
    shutil.copy(SCRIPT, os.path.join(top, "scripts", "check-grid-layers.py"))
    for path, includes in files.items():
        full = os.path.join(top, G + path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write("#pragma once\n" if path.endswith(".h") else "")
            # Includes from outside the grid are not the check's business.
            out.write('#include "platform/rtl/Strings.h"\n#include <vector>\n')
            out.writelines(f'#include "{G}{target}"\n' for target in includes)


def check(files):
    with tempfile.TemporaryDirectory() as top:
        write_tree(top, files)
        run = subprocess.run([sys.executable, os.path.join(top, "scripts", "check-grid-layers.py")],
                             capture_output=True, text=True)
        return run.returncode, run.stderr


def changed(additions):
    """The clean tree with includes added, to its files or to new ones."""
    files = {path: list(includes) for path, includes in CLEAN.items()}
    for path, includes in additions.items():
        files.setdefault(path, []).extend(includes)
    return files


class CheckGridLayers(unittest.TestCase):
    def assertFinds(self, files, finding):
        code, errors = check(files)
        self.assertEqual(code, 1)
        self.assertIn(finding, errors.splitlines())

    def test_a_tree_that_keeps_the_rules_passes(self):
        code, errors = check(CLEAN)
        self.assertEqual((code, errors), (0, ""))

    def test_an_include_of_a_later_layer_fails(self):
        cases = [
            # The next layer after the file's own, in each step of the direction.
            (changed({"tableview/model/View.cpp": ["tableview/layout/Layout.h"]}),
             f"{G}tableview/model/View.cpp: a model file includes {G}tableview/layout/Layout.h (layout)"),
            (changed({"tableview/layout/Layout.cpp": ["tableview/paint/Painter.h"]}),
             f"{G}tableview/layout/Layout.cpp: a layout file includes {G}tableview/paint/Painter.h (paint)"),
            (changed({"tableview/paint/Painter.cpp": ["tableview/input/Controller.h"]}),
             f"{G}tableview/paint/Painter.cpp: a paint file includes {G}tableview/input/Controller.h (input)"),
            # A later layer of another family: the direction holds across families.
            (changed({"bandedview/model/Bands.cpp": ["tableview/layout/Layout.h"]}),
             f"{G}bandedview/model/Bands.cpp: a model file includes {G}tableview/layout/Layout.h (layout)"),
            # Two layers on.
            (changed({"tableview/model/Column.cpp": ["tableview/paint/Painter.h"]}),
             f"{G}tableview/model/Column.cpp: a model file includes {G}tableview/paint/Painter.h (paint)"),
        ]
        for files, finding in cases:
            with self.subTest(finding=finding):
                self.assertFinds(files, finding)

    def test_headers_that_include_each_other_fail(self):
        cases = [
            # Two headers of a folder outside the layers, where no layer rule speaks.
            (changed({"common/Base.h": ["common/Other.h"], "common/Other.h": ["common/Base.h"]}),
             [f"{G}common/Base.h", f"{G}common/Other.h"]),
            # Two headers of one layer.
            (changed({"tableview/model/View.h": ["tableview/model/Column.h"]}),
             [f"{G}tableview/model/Column.h", f"{G}tableview/model/View.h"]),
            # Three round.
            (changed({"common/A.h": ["common/B.h"], "common/B.h": ["common/C.h"], "common/C.h": ["common/A.h"]}),
             [f"{G}common/A.h", f"{G}common/B.h", f"{G}common/C.h"]),
        ]
        for files, cycle in cases:
            with self.subTest(cycle=cycle):
                self.assertFinds(files, "headers include each other in a cycle: " + ", ".join(cycle))

    def test_a_missing_header_and_a_file_outside_the_layers_fail(self):
        cases = [
            (changed({"tableview/input/Controller.cpp": ["tableview/input/Gone.h"]}),
             f"{G}tableview/input/Controller.cpp: includes {G}tableview/input/Gone.h, which is not there"),
            (changed({"tableview/Stray.h": []}),
             f"{G}tableview/Stray.h: a file of a layered folder lies outside model, layout, paint, input"),
        ]
        for files, finding in cases:
            with self.subTest(finding=finding):
                self.assertFinds(files, finding)


if __name__ == "__main__":
    SCRIPT = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
