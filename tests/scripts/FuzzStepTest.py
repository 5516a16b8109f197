#!/usr/bin/env python3
# scripts/fuzz.sh run as the README gives it ("fuzz.sh SECONDS TARGET...") on a small tree of its own:
# three targets of a probe with one costly input each (FuzzStepProbe.cpp), each with its
# committed seeds. The targets are already built, so the tree's configure step and cmake do nothing.
#   FuzzStepTest.py PATH/TO/fuzz.sh PATH/TO/PROBE
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None  # set from the command line
PROBE = None

# Each target's committed seeds, and inputs kept from an earlier fuzzing run (build/fuzz/corpus/NAME).
TARGETS = {
    # One later run of the seed is slow (a busy machine interrupted it); the others are quick.
    "interrupted": {"seeds": {"slow-once": "once 300", "quick": "x"}, "kept": {}},
    # The seed is slow at every run: over the 50 ms a seed may take.
    "slow_seed": {"seeds": {"slow-always": "steady 200", "quick": "x"}, "kept": {}},
    # An input kept from an earlier run takes 3 s of CPU time: over the 2 s an input may take, far
    # under the 30 s that counts as a hang.
    "blow_up": {"seeds": {"quick": "x"}, "kept": {"found-earlier": "steady 3000"}},
}


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    os.chmod(path, mode)


class FuzzStep(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = tempfile.mkdtemp(prefix="fuzz-step-")
        top = cls.top
        os.makedirs(os.path.join(top, "scripts"))
        shutil.copy(SCRIPT, os.path.join(top, "scripts", "fuzz.sh"))
        write(os.path.join(top, "scripts", "configure.sh"), "#!/usr/bin/env bash\n", 0o755)
        write(os.path.join(top, "bin", "cmake"), "#!/usr/bin/env bash\n", 0o755)
        for name, files in TARGETS.items():
            binary = os.path.join(top, "build", "test", "fuzz", "fuzz_" + name)
            os.makedirs(os.path.dirname(binary), exist_ok=True)
            os.symlink(os.path.abspath(PROBE), binary)
            for seed, text in files["seeds"].items():
                write(os.path.join(top, "fuzz", "corpus", name, seed), text)
            for kept, text in files["kept"].items():
                write(os.path.join(top, "build", "fuzz", "corpus", name, kept), text)
        env = dict(os.environ, PATH=os.path.join(top, "bin") + os.pathsep + os.environ["PATH"])
        run = subprocess.run(["bash", "scripts/fuzz.sh", "2", *TARGETS], cwd=top, env=env,
                             capture_output=True, text=True)
        cls.code, cls.output = run.returncode, run.stdout + run.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.top, ignore_errors=True)

    def verdict(self, name):
        for line in self.output.splitlines():
            if line.startswith(name + ": "):
                return line[len(name) + 2:]
        self.fail(f"no verdict for {name}:\n{self.output}")

    def test_a_seed_is_judged_by_its_quickest_later_run(self):
        self.assertRegex(self.verdict("interrupted"), r"^clean, \d+ runs; slowest seed ", self.output)
        # A seed slow at every run fails, named with its time.
        found = re.fullmatch(r"FAILED: the committed seed fuzz/corpus/slow_seed/slow-always takes (\d+) ms "
                             r"of CPU time \(limit 50 ms\)", self.verdict("slow_seed"))
        self.assertIsNotNone(found, self.output)
        self.assertGreaterEqual(int(found.group(1)), 200)

    def test_an_input_over_its_cpu_time_fails_the_step(self):
        self.assertEqual(self.verdict("blow_up"),
                         "FAILED: an input took over 2000 ms of CPU time while fuzzing "
                         "(kept in build/fuzz/crashes/blow_up/)", self.output)
        crashes = os.listdir(os.path.join(self.top, "build", "fuzz", "crashes", "blow_up"))
        self.assertEqual(len(crashes), 1, crashes)
        with open(os.path.join(self.top, "build", "fuzz", "crashes", "blow_up", crashes[0])) as kept:
            self.assertEqual(kept.read(), "steady 3000")

    def test_the_step_fails_naming_each_failed_target(self):
        self.assertNotEqual(self.code, 0)
        self.assertIn("Fuzzing: 2 of 3 targets failed: slow_seed blow_up", self.output)


if __name__ == "__main__":
    SCRIPT = os.path.abspath(sys.argv[1])
    PROBE = os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
