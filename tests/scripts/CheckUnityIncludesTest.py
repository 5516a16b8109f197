#!/usr/bin/env python3
# scripts/check-unity-includes.py over a unity batch of its own (unity_batch/, configured into a temporary
# folder as the project's unity build is): the files that compile only thanks to a file before them in
# the batch are named, each way of borrowing, and the one that compiles alone is not.
#   CheckUnityIncludesTest.py PATH/TO/check-unity-includes.py PATH/TO/unity_batch PATH/TO/cmake
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = FIXTURE = CMAKE = None  # set from the command line

FAILED_HEADER = 'These files do not compile alone'


def named_files(errors):
    """The files the script names as not compiling alone, by their names in the fixture."""
    lines = errors.splitlines()
    starts = [i for i, line in enumerate(lines) if line.startswith(FAILED_HEADER)]
    if not starts:
        return set()
    return {os.path.relpath(line.strip(), FIXTURE)
            for line in lines[starts[-1] + 1:] if line.startswith('  ')}


class CheckUnityIncludes(unittest.TestCase):
    def test_each_file_that_borrows_from_a_file_before_it_is_named_and_no_other(self):
        with tempfile.TemporaryDirectory() as build:
            configured = subprocess.run([CMAKE, '-S', FIXTURE, '-B', build, '-G', 'Ninja',
                                         '-DCMAKE_CXX_COMPILER=clang++'], capture_output=True, text=True)
            self.assertEqual(configured.returncode, 0, configured.stderr)
            # Inside its batch every file compiles: only alone do some not.
            built = subprocess.run([CMAKE, '--build', build], capture_output=True, text=True)
            self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
            checked = subprocess.run([sys.executable, SCRIPT, build, '-j', '2'],
                                     capture_output=True, text=True)
        self.assertEqual(checked.returncode, 1, checked.stdout + checked.stderr)
        self.assertEqual(named_files(checked.stderr), {
            'UsesBorrowedType.cpp',       # a type a header declares that only a file before it includes
            'CallsDeclaredFunction.cpp',  # a function such a header only declares
            'UsesForwardDeclared.cpp',    # a class such a header only declares ahead
            'UsesOpenedName.cpp',         # its own header's name, of a namespace a file before it opens
            'UsesOpenedLiteral.cpp',      # a literal of a namespace a file before it opens
        }, checked.stderr)


if __name__ == '__main__':
    SCRIPT, FIXTURE, CMAKE = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
    unittest.main(argv=sys.argv[:1])
