"""korvel-cli test for the platforms teachers grade on: Gradescope's
results.json (and the ready autograder run as Gradescope runs it), the class
summary as CSV, and hidden cases that count but show the student nothing."""

import csv
import json
import os
import subprocess
import sys
import tempfile
import unittest

CLI = None
SOURCE_DIR = os.environ.get("KORVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
AUTOGRADER = os.path.join(SOURCE_DIR, "packaging", "gradescope", "run_autograder")

# B = number of switches on; the LEDs show the switches.
COUNTER = """START\tLDA\tA,$FF
\tSTA\tA,$8084
\tLDA\tA,<$8080>
\tSTA\tA,$8083
\tCLR\tB
\tLDA\tC,8
NEXT\tLSL\tA
\tBNC\tOFF
\tINC\tB
OFF\tDBNZ\tC,NEXT
\tINT
"""
WRONG = COUNTER.replace("\tINC\tB\n", "")
BROKEN = "START\tLDA\tA,\n\tXYZ\n"

SUITE = """name = "Lab 3"
[[case]]
name = "none on"
[case.expect]
B = "00"

[[case]]
name = "two on"
switches = "81"
points = 2
[case.expect]
B = "02"

[[case]]
name = "secret"
switches = "FF"
points = 3
hidden = true
[case.expect]
B = "08"
"""

# Gradescope's documented keys of results.json.
TOP_KEYS = {"score", "execution_time", "output", "output_format", "visibility", "stdout_visibility", "extra_data",
            "tests", "leaderboard"}
TEST_KEYS = {"score", "max_score", "status", "name", "name_format", "number", "output", "output_format", "tags",
             "visibility", "extra_data"}
VISIBILITIES = {"hidden", "after_due_date", "after_published", "visible"}


def run(*args, env=None):
    return subprocess.run([CLI, *args], capture_output=True, text=True, env=env)


class PlatformTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.suite = self.write("lab3.toml", SUITE)

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def gradescope(self, source):
        out = os.path.join(self.dir.name, "results.json")
        result = run("test", self.suite, source, "--gradescope", out, "--quiet")
        with open(out) as f:
            return result, json.load(f)

    def check_keys(self, report):
        self.assertLessEqual(set(report), TOP_KEYS)
        self.assertIsInstance(report["score"], (int, float))
        for test in report["tests"]:
            self.assertLessEqual(set(test), TEST_KEYS)
            self.assertIn(test["visibility"], VISIBILITIES)
            self.assertLessEqual(test["score"], test["max_score"])

    def test_gradescope_results(self):
        cases = [
            ("passing", COUNTER, 0, 6, [1, 2, 3]),
            ("failing", WRONG, 1, 1, [1, 0, 0]),
            ("broken", BROKEN, 1, 0, [0, 0, 0]),
        ]
        for name, text, code, score, scores in cases:
            with self.subTest(name):
                result, report = self.gradescope(self.write(name + ".kvl", text))
                self.assertEqual(result.returncode, code, result.stderr)
                self.check_keys(report)
                self.assertEqual(report["score"], score)
                self.assertEqual([t["score"] for t in report["tests"]], scores)
                self.assertEqual([t["max_score"] for t in report["tests"]], [1, 2, 3])
                self.assertEqual([t["visibility"] for t in report["tests"]], ["visible", "visible", "after_published"])
                secret = report["tests"][2]["output"]
                self.assertNotIn("08", secret)  # the hidden expectation never shows
                if name == "failing":
                    self.assertIn("B expected 02", report["tests"][1]["output"])
                if name == "broken":
                    self.assertIn("does not assemble", report["output"])
                    self.assertIn("broken.kvl:", report["output"])

    def test_gradescope_takes_one_source(self):
        a = self.write("a.kvl", COUNTER)
        result = run("test", self.suite, a, a, "--gradescope", os.path.join(self.dir.name, "r.json"))
        self.assertEqual(result.returncode, 64)
        self.assertIn("one source", result.stderr)

    def test_hidden_cases_count_but_show_nothing(self):
        source = self.write("wrong.kvl", WRONG)
        report = os.path.join(self.dir.name, "teacher.json")
        result = run("test", self.suite, source, "--json", report)
        self.assertEqual(result.returncode, 1)
        self.assertIn('case "secret": failed (a hidden case)', result.stdout)
        self.assertNotIn("expected 08", result.stdout)
        self.assertIn("1/6 points", result.stdout)
        with open(report) as f:
            teacher = json.load(f)
        secret = teacher["sources"][0]["cases"][2]
        self.assertTrue(secret["hidden"])
        self.assertEqual(secret["mismatches"][0]["expected"], "08")  # the teacher sees everything

    def test_hidden_must_be_true_or_false(self):
        suite = self.write("bad.toml", SUITE.replace("hidden = true", 'hidden = "yes"'))
        result = run("test", suite, self.write("a.kvl", COUNTER))
        self.assertEqual(result.returncode, 64)
        self.assertIn("'hidden' must be true or false", result.stderr)

    def test_class_summary_csv(self):
        folder = os.path.join(self.dir.name, "class")
        names = ["ali.kvl", 'odd, "quoted".kvl', "zeynep.kvl"]
        for name, text in zip(names, [COUNTER, WRONG, BROKEN]):
            self.write(os.path.join("class", name), text)
        out = os.path.join(self.dir.name, "class.csv")
        result = run("test", self.suite, folder, "--csv", out, "--quiet")
        self.assertEqual(result.returncode, 1, result.stderr)
        with open(out, newline="") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["file", "points", "max_points", "cases_passed", "cases_failed", "first_failed_stop"])
        self.assertEqual([os.path.basename(r[0]) for r in rows[1:]], names)
        self.assertEqual([r[1:] for r in rows[1:]],
                         [["6", "6", "3", "0", ""], ["1", "6", "1", "2", "int"], ["0", "6", "0", "3", "none"]])


class AutograderTest(unittest.TestCase):
    """run_autograder in a folder laid out as Gradescope lays out /autograder."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.root = self.dir.name
        for folder in ("source", "submission", "results"):
            os.mkdir(os.path.join(self.root, folder))
        with open(os.path.join(self.root, "source", "lab3.toml"), "w") as f:
            f.write(SUITE)

    def submit(self, name, text):
        path = os.path.join(self.root, "submission", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def grade(self):
        env = dict(os.environ, AUTOGRADER_ROOT=self.root, KORVEL_CLI=CLI)
        result = subprocess.run(["bash", AUTOGRADER], capture_output=True, text=True, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.root, "results", "results.json")) as f:
            return json.load(f)

    def test_a_submission_in_a_folder_is_graded(self):
        self.submit(os.path.join("lab", "answer.KVL"), COUNTER)
        report = self.grade()
        self.assertEqual(report["score"], 6)
        self.assertEqual(len(report["tests"]), 3)

    def test_wrong_submissions_get_a_clear_message(self):
        report = self.grade()
        self.assertEqual(report["score"], 0)
        self.assertIn("No .kvl file", report["output"])
        self.submit("a.kvl", COUNTER)
        self.submit("b.kvl", COUNTER)
        report = self.grade()
        self.assertIn("exactly one .kvl file; 2 were found", report["output"])

    def test_a_link_out_of_the_submission_is_not_followed(self):
        secret = os.path.join(self.root, "secret.kvl")
        with open(secret, "w") as f:
            f.write(COUNTER)
        os.symlink(secret, os.path.join(self.root, "submission", "answer.kvl"))
        report = self.grade()
        self.assertIn("No .kvl file", report["output"])


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
