"""korvel-cli test with random start states: programs that rely on a zeroed
machine fail and those that set what they use pass, a seed repeats the
reports byte for byte, and `korvel-cli run --random-start` with the seed a
report names ends in the state the failed case ended in."""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

CLI = None

# Each leaves its answer, $06, at $0300: (name, lines, passes from random starts).
PROGRAMS = [
    ("ram.kvl", ["START\tLDA\tA,<$0300>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT"], False),
    ("register.kvl", ["START\tADD\tB,6", "\tSTA\tB,$0300", "\tINT"], False),
    ("carry.kvl", ["START\tLDA\tA,5", "\tADC\tA,1", "\tSTA\tA,$0300", "\tINT"], False),
    ("cleared.kvl", ["START\tCLR\tA", "\tSTA\tA,$0300", "\tLDA\tA,<$0300>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT"],
     True),
    ("own_data.kvl", ["START\tLDA\tA,<COUNT>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT", "COUNT\tDAT\t0"], True),
]

SUITE = """\
name = "six"
runs = 8

[[case]]
name = "answer"
  [case.expect]
  stop = "int"
  memory = { "0300" = "06" }

[[case]]
name = "answer, hidden"
hidden = true
  [case.expect]
  memory = { "0300" = "06" }
"""


def cli(*args):
    done = subprocess.run([CLI, *args], capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class RandomStartTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.addCleanup(self._dir.cleanup)
        self.dir = self._dir.name
        self.sources = []
        for name, lines, _ in PROGRAMS:
            self.sources.append(self.write(name, "\n".join(lines + ["\tEND", ""])))
        self.suite = self.write("suite.toml", SUITE)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="ascii") as f:
            f.write(text)
        return path

    def grade(self, *options, reports=False):
        args = ["test", self.suite, *self.sources, *options]
        if reports:
            args += ["--json", os.path.join(self.dir, "r.json"), "--junit", os.path.join(self.dir, "r.xml"),
                     "--csv", os.path.join(self.dir, "r.csv")]
        code, out, err = cli(*args)
        self.assertEqual(err, "")
        return code, out

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def test_only_programs_that_set_what_they_use_pass(self):
        code, out = self.grade()
        self.assertEqual(code, 0, out)
        self.assertNotIn("random", out)
        for options in (["--randomize", "--seed", "1"], ["--randomize"]):  # a seed from the clock too
            code, out = self.grade(*options)
            self.assertEqual(code, 1)
            for (name, _, passes), path in zip(PROGRAMS, self.sources):
                summary = "2/2 cases passed, 2/2 points" if passes else "0/2 cases passed, 0/2 points"
                self.assertIn(path + ": " + summary + "\n", out)
        # The suite may ask for it itself, per suite or per case.
        self.write("suite.toml", "randomize = true\n" + SUITE)
        self.assertIn(self.sources[0] + ": 0/2", self.grade("--seed", "3")[1])
        self.write("suite.toml", SUITE.replace('name = "answer"\n', 'name = "answer"\nrandomize = true\n'))
        self.assertIn(self.sources[0] + ": 1/2 cases passed, 1/2 points", self.grade("--seed", "3")[1])

    def test_a_seed_repeats_every_report_byte_for_byte(self):
        first = self.grade("--randomize", "--seed", "12345", reports=True)
        reports = [self.read(name) for name in ("r.json", "r.xml", "r.csv")]
        again = self.grade("--randomize", "--seed", "12345", "-j", "1", reports=True)
        self.assertEqual(again, first)
        self.assertEqual([self.read(name) for name in ("r.json", "r.xml", "r.csv")], reports)
        self.assertNotEqual(self.grade("--randomize", "--seed", "12346")[1], first[1])

        report = json.loads(reports[0])
        self.assertEqual(report["seed"], 12345)
        cases = report["sources"][0]["cases"]
        self.assertTrue(all(isinstance(case["seed"], int) for case in cases))  # the teacher's report keeps all
        for source in report["sources"][3:]:
            self.assertTrue(all("seed" not in case for case in source["cases"]))  # passed: nothing to reproduce
        junit = ElementTree.fromstring(reports[1])
        failure = junit.find("testsuite/testcase/failure")
        self.assertIn("--random-start %d" % cases[0]["seed"], failure.text)
        # Without random starts the JSON keeps the shape it always had.
        self.grade(reports=True)
        self.assertNotIn("seed", json.loads(self.read("r.json")))

    def test_run_random_start_reproduces_the_failed_case(self):
        code, out = self.grade("--randomize", "--seed", "777", reports=True)
        report = json.loads(self.read("r.json"))
        for (name, _, passes), path, source in zip(PROGRAMS, self.sources, report["sources"]):
            if passes:
                continue
            case = source["cases"][0]
            seed = case["seed"]
            # The text report names the command; the hidden case shows no seed.
            note = 'case "answer": failed from random start %d (korvel-cli run %s --random-start %d)\n' % (
                seed, path, seed)
            self.assertIn(note, out)
            self.assertNotRegex(out, r'case "answer, hidden": failed from random start')
            code, state, err = cli("run", path, "--random-start", str(seed), "--dump", "0300:1")
            self.assertEqual((code, err), (0, ""))
            self.assertIn("stop: %s\nsteps: %d\n" % (case["stop"], case["steps"]), state)
            self.assertIn("0300: %s\n" % case["mismatches"][0]["actual"], state)
            # ... and it is a start that differs from the zeroed one.
            self.assertNotEqual(state, cli("run", path, "--dump", "0300:1")[1])

    def test_random_start_keeps_the_program_and_the_reset_values(self):
        code, state, _ = cli("run", self.sources[4], "--random-start", "0", "--dump", "0000:12")
        zeroed = cli("run", self.sources[4], "--dump", "0000:12")[1]
        program = re.search(r"0000: ((?:\w\w ){11}\w\w)", zeroed).group(1)
        self.assertIn("0000: " + program + "\n", state)  # the code and its DAT byte
        # The same end and stack pointer; the K flag stays off.
        self.assertEqual(re.search(r"YG=\w+ PS=\w+", state).group(0), re.search(r"YG=\w+ PS=\w+", zeroed).group(0))
        self.assertIn("K=0 ", state)

    def test_bad_arguments_and_settings(self):
        for args, message in [
            (["test", self.suite, self.sources[0], "--seed", "-1"], "--seed needs a decimal number"),
            (["test", self.suite, self.sources[0], "--seed", "18446744073709551616"], "--seed needs a decimal number"),
            (["test", self.suite, self.sources[0], "--seed", "1", "--seed", "2"], "--seed given twice"),
            (["run", self.sources[0], "--randomize"], "option --randomize belongs to the test command"),
            (["run", self.sources[0], "--seed", "1"], "option --seed belongs to the test command"),
            (["test", self.suite, self.sources[0], "--random-start", "1"],
             "option --random-start belongs to the run command"),
            (["run", self.sources[0], "--random-start", "x1"], "--random-start needs a decimal number"),
        ]:
            code, out, err = cli(*args)
            self.assertEqual((code, out), (64, ""), args)
            self.assertIn(message, err)
        self.write("suite.toml", SUITE.replace("runs = 8", "runs = 0"))
        code, out, err = cli("test", self.suite, self.sources[0])
        self.assertEqual(code, 64)
        self.assertEqual(err, "korvel-cli: %s:2:8: 'runs' must be a whole number of at least 1, not 0\n" % self.suite)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
