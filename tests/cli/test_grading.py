"""korvel-cli test: grading sources against a suite as a teacher runs it.
Exact text lines and exit codes, the JSON and JUnit reports read back,
parallel grading equal to -j 1, bad suites and arguments, programs that do
not assemble or never end, and results equal to `korvel-cli run`."""

import json
import os
import random
import re
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

CLI = None
SOURCE_DIR = os.environ.get("KORVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
EXAMPLES = os.path.join(SOURCE_DIR, "examples")

# Lights what the switches show: A = pins, LEDs = pins, B = number of pins on.
MIRROR = [
    "START\tLDA\tA,$FF",
    "\tSTA\tA,$8084",
    "\tLDA\tA,<$8080>",
    "\tSTA\tA,$8083",
    "\tCLR\tB",
    "\tLDA\tC,8",
    "NEXT\tLSL\tA",
    "\tBNC\tOFF",
    "\tINC\tB",
    "OFF\tDBNZ\tC,NEXT",
    "\tLDA\tA,<$8080>",
    "\tINT",
]

SUITE = """\
name = "Lab 3: switches to LEDs"
max_steps = 100000

[[case]]
name = "all off"
  [case.expect]
  stop = "int"
  leds = "00000000"
  B = "00"

[[case]]
name = "two on"
switches = "81"
points = 2
  [case.expect]
  stop = "int"
  leds = "10000001"
  B = "02"
  A = "81"
"""


def cli(*args, timeout=120):
    done = subprocess.run([CLI, *args], capture_output=True, timeout=timeout)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class GradingTestCase(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.addCleanup(self._dir.cleanup)
        self.dir = self._dir.name

    def write(self, name, text_or_lines, encoding="cp1254"):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = text_or_lines if isinstance(text_or_lines, str) else "\r\n".join(text_or_lines)
        with open(path, "wb") as f:
            f.write(text.encode(encoding))
        return path

    def class_folder(self):
        """A folder of submissions: one right, one wrong, one not assembling."""
        folder = os.path.join(self.dir, "class")
        self.write("class/ayse.kvl", MIRROR)
        wrong = list(MIRROR)
        wrong[8] = "\tNOP"  # never counts
        self.write("class/burak.kvl", wrong)
        self.write("class/cem.kvl", ["START\tLDA\tA,NOWHERE", "\tFOO", "\tBAR", "\tBAZ", "\tQUX", "\tINT"])
        self.write("class/notes.txt", "not a program")
        self.write("class/DENIZ.KVL", MIRROR)  # the extension in any case
        return folder


class TextReportTest(GradingTestCase):
    def test_a_folder_gives_a_line_per_source_the_mismatches_and_the_totals(self):
        folder = self.class_folder()
        suite = self.write("lab3.toml", SUITE, "utf-8")
        code, out, err = cli("test", suite, folder)
        self.assertEqual((code, err), (1, ""))
        self.assertEqual(out, f"""\
{folder}/DENIZ.KVL: 2/2 cases passed, 3/3 points
{folder}/ayse.kvl: 2/2 cases passed, 3/3 points
{folder}/burak.kvl: 1/2 cases passed, 1/3 points
  case "two on": B expected 02, got 00
{folder}/cem.kvl: 0/2 cases passed, 0/3 points
  {folder}/cem.kvl:2: Undefined command: FOO
  {folder}/cem.kvl:3: Undefined command: BAR
  {folder}/cem.kvl:4: Undefined command: BAZ
2 passed, 2 failed
""")

    def test_every_case_passing_exits_0_and_quiet_prints_only_the_totals(self):
        good = self.write("good.kvl", MIRROR)
        suite = self.write("lab3.toml", SUITE, "utf-8")
        self.assertEqual(cli("test", suite, good), (0, f"{good}: 2/2 cases passed, 3/3 points\n1 passed, 0 failed\n", ""))
        self.assertEqual(cli("test", suite, good, good, "--quiet"), (0, "2 passed, 0 failed\n", ""))

    def test_mismatch_lines_of_each_kind(self):
        suite = self.write("s.toml", """\
[[case]]
name = "everything wrong"
switches = "5A"
expect = { stop = "limit", A = "00", leds = "01011011", port_b = ["00", "5A", "00"], flags = "E=1" }
""", "utf-8")
        code, out, _ = cli("test", suite, self.write("p.kvl", MIRROR))
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines()[1:-1], [
            '  case "everything wrong": stop expected limit, got int',
            '  case "everything wrong": A expected 00, got 5A',
            '  case "everything wrong": E expected 1, got 0',
            '  case "everything wrong": leds expected 01011011, got 01011010',
            '  case "everything wrong": port_b expected [00 5A 00], got [00 5A]',
        ])

    def test_an_unreadable_source_is_a_failed_source_not_a_crash(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        folder = os.path.join(self.dir, "odd.kvl")
        os.mkdir(folder)
        os.mkdir(os.path.join(folder, "inner.kvl"))  # a folder named like a program is skipped
        self.write("odd.kvl/real.kvl", MIRROR)
        code, out, _ = cli("test", suite, folder)
        self.assertEqual((code, out), (0, f"{folder}/real.kvl: 2/2 cases passed, 3/3 points\n1 passed, 0 failed\n"))
        unreadable = self.write("locked.kvl", MIRROR)
        os.chmod(unreadable, 0)
        if os.access(unreadable, os.R_OK):
            self.skipTest("running as a user who reads every file")
        code, out, _ = cli("test", suite, unreadable)
        self.assertEqual(code, 1)
        self.assertIn(f"  cannot read {unreadable}: Permission denied\n", out)


class EndlessLoopTest(GradingTestCase):
    def test_the_step_limit_and_the_cpu_limit_end_a_program_that_never_stops(self):
        loop = self.write("loop.kvl", ["START\tBRA\tSTART"])
        suite = self.write("s.toml", """\
[[case]]
name = "default limit"
[[case]]
name = "endless"
max_steps = 1000000000000
expect = { stop = "int" }
[[case]]
name = "after the time is up"
""", "utf-8")
        report = os.path.join(self.dir, "r.json")
        code, out, _ = cli("test", suite, loop, "--json", report)
        self.assertEqual(code, 1)
        with open(report, encoding="utf-8") as f:
            cases = json.load(f)["sources"][0]["cases"]
        self.assertEqual([(c["stop"], c["passed"]) for c in cases],
                         [("limit", True), ("timeout", False), ("timeout", False)])
        self.assertEqual(cases[0]["steps"], 1000000)  # the suite's default step limit
        self.assertEqual(cases[2]["steps"], 0)
        self.assertIn('case "endless": stop expected int, got timeout', out)


class ReportFileTest(GradingTestCase):
    def grade_class(self, *extra):
        folder = self.class_folder()
        suite = self.write("lab3.toml", SUITE, "utf-8")
        json_path = os.path.join(self.dir, "out", "report.json")
        junit_path = os.path.join(self.dir, "out", "report.xml")
        os.makedirs(os.path.dirname(json_path), exist_ok=True)
        code, out, err = cli("test", suite, folder, "--json", json_path, "--junit", junit_path, *extra)
        self.assertEqual((code, err), (1, ""))
        return folder, json_path, junit_path

    def test_json_report_has_the_documented_shape_and_key_order(self):
        folder, json_path, _ = self.grade_class()
        with open(json_path, "rb") as f:
            raw = f.read()
        report = json.loads(raw.decode("utf-8"))
        self.assertEqual(list(report), ["suite", "sources", "skipped"])
        self.assertEqual(report["skipped"], [])
        self.assertEqual(report["suite"], "Lab 3: switches to LEDs")
        _, ayse, burak, cem = report["sources"]
        for source in report["sources"]:
            self.assertEqual(list(source), ["file", "assembled", "errors", "more_errors", "score", "max_score",
                                            "cases"])
            for graded in source["cases"]:
                self.assertEqual(list(graded), ["name", "passed", "stop", "steps", "mismatches"])
        self.assertEqual(ayse["file"], f"{folder}/ayse.kvl")
        self.assertEqual((ayse["assembled"], ayse["errors"], ayse["score"], ayse["max_score"]), (True, [], 3, 3))
        self.assertEqual(ayse["cases"][1], {"name": "two on", "passed": True, "stop": "int", "steps": 33,
                                            "mismatches": []})
        self.assertEqual(burak["cases"][1]["mismatches"], [{"what": "B", "expected": "02", "actual": "00"}])
        self.assertEqual(cem["assembled"], False)
        self.assertEqual(cem["errors"][0], {"line": 2, "message": "Undefined command: FOO"})
        self.assertEqual(len(cem["errors"]), 4)  # the text shows three, the report all
        self.assertEqual([c["stop"] for c in cem["cases"]], ["none", "none"])

    def test_junit_report_has_a_suite_per_source_and_a_case_per_case(self):
        folder, _, junit_path = self.grade_class()
        root = ElementTree.parse(junit_path).getroot()
        self.assertEqual(root.tag, "testsuites")
        self.assertEqual((root.get("tests"), root.get("failures"), root.get("errors")), ("8", "1", "2"))
        suites = root.findall("testsuite")[1:]
        self.assertEqual([s.get("name") for s in suites], [f"{folder}/{n}.kvl" for n in ("ayse", "burak", "cem")])
        for suite in suites:
            self.assertEqual([c.get("name") for c in suite.findall("testcase")], ["all off", "two on"])
        scores = {p.get("name"): p.get("value") for p in suites[1].find("properties")}
        self.assertEqual(scores, {"score": "1", "max_score": "3"})
        failure = suites[1].findall("testcase")[1].find("failure")
        self.assertEqual(failure.get("message"), "B expected 02, got 00")
        self.assertEqual(failure.text, "B expected 02, got 00\n")
        self.assertIsNone(suites[0].find("testcase/failure"))
        error = suites[2].find("testcase/error")
        self.assertEqual((error.get("message"), error.text), ("the program does not assemble", None))
        self.assertIn(f"{folder}/cem.kvl:2: Undefined command: FOO\n", suites[2].find("system-err").text)

    def test_names_with_markup_and_non_ascii_stay_well_formed(self):
        suite = self.write("s.toml", 'name = "<Lab> & \\"ödev\\""\n[[case]]\nname = "a < b & ğ"\n', "utf-8")
        source = self.write("ş & <x>.kvl", MIRROR)
        junit_path = os.path.join(self.dir, "r.xml")
        json_path = os.path.join(self.dir, "r.json")
        self.assertEqual(cli("test", suite, source, "--junit", junit_path, "--json", json_path)[0], 0)
        root = ElementTree.parse(junit_path).getroot()
        self.assertEqual(root.get("name"), '<Lab> & "ödev"')
        self.assertEqual(root.find("testsuite").get("name"), source)
        self.assertEqual(root.find("testsuite/testcase").get("name"), "a < b & ğ")
        with open(json_path, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["sources"][0]["cases"][0]["name"], "a < b & ğ")

    def test_parallel_grading_gives_the_same_reports_as_one_thread(self):
        rng = random.Random(11)
        folder = os.path.join(self.dir, "many")
        for i in range(24):
            self.write(f"many/{i:02}.kvl", generated_program(rng))
        suite = self.write("s.toml", """\
max_steps = 3000
[[case]]
name = "off"
expect = { A = "00" }
[[case]]
name = "on"
switches = "A5"
  [[case.events]]
  at_step = 40
  switches = "3C"
  [case.expect]
  leds = "10100101"
""", "utf-8")
        outputs = []
        for jobs in ("1", "3", "8"):
            json_path = os.path.join(self.dir, f"j{jobs}.json")
            junit_path = os.path.join(self.dir, f"j{jobs}.xml")
            code, out, err = cli("test", suite, folder, "-j", jobs, "--json", json_path, "--junit", junit_path)
            self.assertEqual(err, "")
            with open(json_path, "rb") as a, open(junit_path, "rb") as b:
                outputs.append((code, out, a.read(), b.read()))
        self.assertEqual(outputs[0], outputs[1])
        self.assertEqual(outputs[0], outputs[2])

    def test_a_report_that_cannot_be_written_is_refused_before_grading_with_74(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        target = os.path.join(self.dir, "no", "such", "folder", "r.json")
        code, out, err = cli("test", suite, self.write("p.kvl", MIRROR), "--json", target)
        self.assertEqual((code, out), (74, ""))
        self.assertEqual(err, f"korvel-cli: cannot write {target}: No such file or directory\n")

    def test_a_report_whose_place_holds_no_regular_file_is_refused_with_74(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        pipe = os.path.join(self.dir, "r.json")
        os.mkfifo(pipe)
        code, out, err = cli("test", suite, self.write("p.kvl", MIRROR), "--junit", pipe)
        self.assertEqual((code, out), (74, ""))
        self.assertEqual(err, f"korvel-cli: cannot write {pipe}: not a regular file\n")
        self.assertTrue(stat.S_ISFIFO(os.stat(pipe).st_mode))
        self.assertEqual(sorted(os.listdir(self.dir)), ["lab3.toml", "p.kvl", "r.json"])

    def test_standard_output_that_cannot_be_written_exits_74(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        with open("/dev/full", "wb") as full:
            done = subprocess.run([CLI, "test", suite, self.write("p.kvl", MIRROR)], stdout=full,
                                  stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(done.returncode, 74)
        self.assertEqual(done.stderr.decode(), "korvel-cli: cannot write standard output: No space left on device\n")

    def test_the_temporary_file_is_made_anew_beside_the_report(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        source = self.write("p.kvl", MIRROR)
        out = os.path.join(self.dir, "out")
        os.mkdir(out)
        victim = self.write("victim.txt", "the teacher's notes")
        json_path, junit_path = os.path.join(out, "r.json"), os.path.join(out, "r.xml")
        os.symlink(victim, json_path + ".tmp")  # a planted link under the old fixed name
        self.write("out/r.xml.tmp", "someone else's file")
        code, _, err = cli("test", suite, source, "--json", json_path, "--junit", junit_path)
        self.assertEqual((code, err), (0, ""))
        with open(victim, encoding="utf-8") as f:
            self.assertEqual(f.read(), "the teacher's notes")
        with open(junit_path + ".tmp", encoding="utf-8") as f:
            self.assertEqual(f.read(), "someone else's file")
        self.assertEqual(sorted(os.listdir(out)), ["r.json", "r.json.tmp", "r.xml", "r.xml.tmp"])
        with open(json_path, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["sources"][0]["score"], 3)
        ElementTree.parse(junit_path)
        umask = os.umask(0o22)
        os.umask(umask)
        self.assertEqual(os.stat(json_path).st_mode & 0o777, 0o666 & ~umask)

    def test_two_graders_writing_the_same_report_each_write_it_whole(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        folder = os.path.join(self.dir, "many")
        for i in range(40):
            self.write(f"many/{i:02}.kvl", MIRROR)
        report = os.path.join(self.dir, "r.json")
        graders = [subprocess.Popen([CLI, "test", suite, folder, "--json", report, "-j", "1", "--quiet"],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE) for _ in range(2)]
        for grader in graders:
            out, err = grader.communicate(timeout=120)
            self.assertEqual((grader.returncode, out, err), (0, b"40 passed, 0 failed\n", b""))
        with open(report, encoding="utf-8") as f:
            self.assertEqual(len(json.load(f)["sources"]), 40)
        self.assertEqual(sorted(os.listdir(self.dir)), ["lab3.toml", "many", "r.json"])


class BadInputTest(GradingTestCase):
    def test_a_bad_suite_names_file_line_and_column_and_exits_64(self):
        source = self.write("p.kvl", MIRROR)
        for text, where in [
            ("[[case]]\nswitches = \"5G\"\n", "2:12: 'switches' must be 1 or 2 hexadecimal digits, not '5G'"),
            ("[[case]]\n[case.expect]\nleds = 3\n", "3:8: 'leds' must be a string"),
            ("[[case]]\ncolour = 1\n", "2:1: unknown key 'colour' in [[case]]"),
            ("[[case]\n", "1:"),
        ]:
            with self.subTest(text=text):
                suite = self.write("bad.toml", text, "utf-8")
                code, out, err = cli("test", suite, source)
                self.assertEqual((code, out), (64, ""))
                self.assertTrue(err.startswith(f"korvel-cli: {suite}:{where}"), err)
                self.assertEqual(err.count("\n"), 1)

    def test_bad_arguments_exit_64_with_the_usage(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        source = self.write("p.kvl", MIRROR)
        empty = os.path.join(self.dir, "empty")
        os.mkdir(empty)
        for args, message in [
            (["test"], "no SUITE.toml given"),
            (["test", suite], "no SOURCE given"),
            (["test", suite, os.path.join(self.dir, "absent.kvl")], "no such file or folder"),
            (["test", suite, empty], "no .kvl files in"),
            (["test", os.path.join(self.dir, "absent.toml"), source], "cannot read"),
            (["test", suite, source, "-j", "0"], "-j needs a number of threads from 1 to 1024, not '0'"),
            (["test", suite, source, "-j"], "option -j needs a value"),
            (["test", suite, source, "--max-steps", "5"], "option --max-steps belongs to the run command"),
            (["run", source, "--json", "x.json"], "option --json belongs to the test command"),
            (["run", source, "--quiet"], "option --quiet belongs to the test command"),
        ]:
            with self.subTest(args=args):
                code, out, err = cli(*args)
                self.assertEqual((code, out), (64, ""))
                self.assertIn(message, err)
                self.assertEqual(err.count("\n"), 1)


class HostileSubmissionTest(GradingTestCase):
    """What a class may hand in: files that are not files, huge ones, links
    out of the folder, names made to break a report or a terminal."""

    def test_anything_but_a_regular_file_is_refused_without_waiting(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        pipe = os.path.join(self.dir, "pipe.kvl")
        os.mkfifo(pipe)  # nobody ever writes into it
        code, out, err = cli("test", suite, "/dev/zero", pipe, self.write("p.kvl", MIRROR))
        self.assertEqual((code, err), (1, ""))
        self.assertEqual(out.splitlines(), [
            "/dev/zero: 0/2 cases passed, 0/3 points", "  cannot read /dev/zero: not a regular file",
            f"{pipe}: 0/2 cases passed, 0/3 points", f"  cannot read {pipe}: not a regular file",
            f"{self.dir}/p.kvl: 2/2 cases passed, 3/3 points", "1 passed, 2 failed"])
        for suite_file in ("/dev/zero", pipe):
            with self.subTest(suite=suite_file):
                code, out, err = cli("test", suite_file, self.write("p.kvl", MIRROR))
                self.assertEqual((code, out), (64, ""))
                self.assertEqual(err, f"korvel-cli: cannot read {suite_file}: not a regular file\n")
        for command in ("asm", "run"):
            with self.subTest(command=command):
                self.assertEqual(cli(command, pipe), (1, "", f"korvel-cli: cannot read {pipe}: not a regular file\n"))

    def test_a_source_over_16_mb_is_refused_and_one_of_16_mb_is_read(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        limit = 16 * 1024 * 1024
        program = "\r\n".join(MIRROR).encode("cp1254") + b"\r\n"
        fits = os.path.join(self.dir, "fits.kvl")
        with open(fits, "wb") as f:
            f.write(program + b"*" * (limit - len(program)))
        huge = os.path.join(self.dir, "huge.kvl")
        with open(huge, "wb") as f:
            f.write(program + b"*" * (limit + 1 - len(program)))
        code, out, _ = cli("test", suite, fits, huge)
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines()[0], f"{fits}: 2/2 cases passed, 3/3 points")
        self.assertEqual(out.splitlines()[2], f"  cannot read {huge}: larger than 16 MB")
        self.assertEqual(cli("asm", huge), (1, "", f"korvel-cli: cannot read {huge}: larger than 16 MB\n"))
        big_suite = os.path.join(self.dir, "big.toml")
        with open(big_suite, "wb") as f:
            f.write(SUITE.encode() + b"#" * limit)
        code, _, err = cli("test", big_suite, fits)
        self.assertEqual((code, err), (64, f"korvel-cli: cannot read {big_suite}: larger than 16 MB\n"))

    def test_a_hundred_errors_are_listed_and_the_rest_counted_once_per_source(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        bad = self.write("bad.kvl", ["START\tNOP"] + [f"\tBAD{i}" for i in range(250)])
        json_path, junit_path = os.path.join(self.dir, "r.json"), os.path.join(self.dir, "r.xml")
        code, out, _ = cli("test", suite, bad, "--json", json_path, "--junit", junit_path)
        self.assertEqual(code, 1)
        self.assertEqual(len(out.splitlines()), 5)  # the summary, three errors, the totals
        with open(json_path, encoding="utf-8") as f:
            source = json.load(f)["sources"][0]
        self.assertEqual((len(source["errors"]), source["more_errors"]), (100, 150))
        self.assertEqual(source["errors"][99], {"line": 101, "message": "Undefined command: BAD99"})
        with open(junit_path, encoding="utf-8") as f:
            junit = f.read()
        self.assertEqual(junit.count("Undefined command:"), 100)  # once, not once per case
        self.assertIn("BAD99\n150 more errors\n</system-err>", junit)
        code, out, err = cli("asm", bad)
        self.assertEqual((code, out), (1, ""))
        self.assertEqual(err.splitlines()[99:], [f"{bad}:101: Undefined command: BAD99",
                                                 f"korvel-cli: {bad}: 150 more errors not listed"])

    def test_links_in_a_folder_are_named_and_never_followed(self):
        suite = self.write("lab3.toml", SUITE, "utf-8")
        secret = self.write("teacher/answers.kvl", ["\tHUNTER2"])
        folder = os.path.join(self.dir, "class")
        self.write("class/ayse.kvl", MIRROR)
        os.symlink(secret, os.path.join(folder, "burak.kvl"))
        os.symlink("/dev/zero", os.path.join(folder, "cem.kvl"))
        json_path = os.path.join(self.dir, "r.json")
        code, out, err = cli("test", suite, folder, "--json", json_path)
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, f"""\
{folder}/ayse.kvl: 2/2 cases passed, 3/3 points
{folder}/burak.kvl: skipped: a symbolic link, not followed
{folder}/cem.kvl: skipped: a symbolic link, not followed
1 passed, 0 failed
""")
        with open(json_path, encoding="utf-8") as f:
            report = json.load(f)
        self.assertEqual([s["file"] for s in report["sources"]], [f"{folder}/ayse.kvl"])
        self.assertEqual(report["skipped"], [f"{folder}/burak.kvl", f"{folder}/cem.kvl"])
        # A link named on the command line is the teacher's own choice.
        code, out, _ = cli("test", suite, os.path.join(folder, "burak.kvl"))
        self.assertIn("Undefined command: HUNTER2", out)

    def test_names_with_control_characters_stay_visible_and_distinct(self):
        names = ["a\x01.kvl", "a\x02.kvl", "b\n  forged line.kvl", "c\x1b[2J.kvl", "d\ufffe\uffff.kvl"]
        folder = os.path.join(self.dir, "class")
        for name in names:
            self.write(f"class/{name}", MIRROR if name[0] != "c" else ["\tFOO\x1b[31m"])
        suite = self.write("s.toml", 'name = "lab\\u0007 \\uFFFE"\n[[case]]\nname = "x\\ny\\u0001"\n', "utf-8")
        junit_path = os.path.join(self.dir, "r.xml")
        code, out, err = cli("test", suite, folder, "--junit", junit_path)
        self.assertEqual((code, err), (1, ""))
        self.assertEqual(out, f"""\
{folder}/a\\x01.kvl: 1/1 cases passed, 1/1 points
{folder}/a\\x02.kvl: 1/1 cases passed, 1/1 points
{folder}/b\\x0A  forged line.kvl: 1/1 cases passed, 1/1 points
{folder}/c\\x1B[2J.kvl: 0/1 cases passed, 0/1 points
  {folder}/c\\x1B[2J.kvl:1: Undefined command: FOO\\x1B[31M
{folder}/d\\uFFFE\\uFFFF.kvl: 1/1 cases passed, 1/1 points
4 passed, 1 failed
""")
        root = ElementTree.parse(junit_path).getroot()
        self.assertEqual(root.get("name"), "lab\\x07 \\uFFFE")
        self.assertEqual([s.get("name")[len(folder) + 1:] for s in root.findall("testsuite")],
                         ["a\\x01.kvl", "a\\x02.kvl", "b\\x0A  forged line.kvl", "c\\x1B[2J.kvl",
                          "d\\uFFFE\\uFFFF.kvl"])
        self.assertEqual(root.find("testsuite/testcase").get("name"), "x\\x0Ay\\x01")
        bad_suite = self.write("bad.toml", '[[case]]\n"\\u001b[2J" = 1\n', "utf-8")
        code, out, err = cli("test", bad_suite, folder)
        self.assertEqual((code, out), (64, ""))
        self.assertIn("unknown key '\\x1B[2J' in [[case]]", err)


# ---------------------------------------------------------------------------
# The grader against `korvel-cli run`
# ---------------------------------------------------------------------------

REGISTERS = re.compile(r"A=(..) B=(..) C=(..) D=(..) SK=(....) YG=(....) PS=(....) DK=(..)")


def run_state(path, switches, max_steps, breaks=(), until=None, dumps=()):
    args = ["run", path, "--switches", switches, "--max-steps", str(max_steps)]
    for address in breaks:
        args += ["--break", address]
    if until:
        args += ["--until", until]
    for address, count in dumps:
        args += ["--dump", f"{address}:{count}"]
    done = subprocess.run([CLI, *args], capture_output=True, timeout=60)
    lines = done.stdout.decode().splitlines()
    stop = lines[0].split(": ")[1]
    steps = int(lines[1].split(": ")[1])
    registers = dict(zip(["A", "B", "C", "D", "SK", "YG", "PS", "DK"], REGISTERS.match(lines[2]).groups()))
    flags = lines[3]
    leds = lines[4].split(": ")[1]
    memory = {line[:4]: line[6:] for line in lines[5:]}
    return stop, steps, registers, flags, leds, memory


def case_from_run(name, path, switches, max_steps, breaks=(), until=None, dumps=()):
    """A suite case expecting exactly the state `korvel-cli run` printed, and the steps it counted."""
    stop, steps, registers, flags, leds, memory = run_state(path, switches, max_steps, breaks, until, dumps)
    lines = [f"[[case]]", f'name = "{name}"', f'switches = "{switches}"', f"max_steps = {max_steps}"]
    if breaks:
        lines.append("breaks = [" + ", ".join(f'"{b}"' for b in breaks) + "]")
    if until:
        lines.append(f'until = "{until}"')
    lines.append("[case.expect]")
    lines.append(f'stop = "{stop}"')
    lines += [f'{register} = "{value}"' for register, value in registers.items()]
    lines.append(f'flags = "{flags}"')
    lines.append(f'leds = "{leds}"')
    if memory:
        lines.append("memory = { " + ", ".join(f'"{a}" = "{b}"' for a, b in memory.items()) + " }")
    return "\n".join(lines) + "\n", steps


# Straight-line and looping instructions whose syntax the examples show;
# random operands, labels L0..L9 for branches both ways.
def generated_program(rng):
    lines = ["START\tLDA\tA,$FF", "\tSTA\tA,$8084"]
    for i in range(rng.randint(8, 30)):
        label = f"L{i % 10}" if i < 10 else ""
        choice = rng.randrange(14)
        r = rng.choice("ABCD")
        if choice == 0:
            body = f"LDA\t{r},${rng.randrange(256):02X}"
        elif choice == 1:
            body = f"INC\t{r}"
        elif choice == 2:
            body = f"ADD\tA,${rng.randrange(256):02X}"
        elif choice == 3:
            body = f"SUB\tA,${rng.randrange(256):02X}"
        elif choice == 4:
            body = f"STA\t{r},$02{rng.randrange(256):02X}"
        elif choice == 5:
            body = "LDA\tA,<$8080>"
        elif choice == 6:
            body = f"STA\t{r},$8083"
        elif choice == 7:
            body = f"LSL\t{r}"
        elif choice == 8:
            body = f"DBNZ\t{r},L{rng.randrange(min(i, 9) + 1)}"
        elif choice == 9:
            body = f"BNC\tL{rng.randrange(10)}"
        elif choice == 10:
            body = f"CMP\tA,${rng.randrange(256):02X}"
        elif choice == 11:
            body = f"ADC\tB,${rng.randrange(256):02X}"
        elif choice == 12:
            body = f"LDA\tAB,${rng.randrange(65536):04X}"
        else:
            body = f"BEQ\tL{rng.randrange(10)}"
        lines.append(f"{label}\t{body}")
    # Every label exists even when the program is short.
    lines += [f"L{i}\tNOP" for i in range(min(len(lines) - 2, 10), 10)]
    lines.append("\tINT")
    return lines


class ExampleSuiteTest(unittest.TestCase):
    def test_every_example_has_a_suite_that_it_passes(self):
        suites = os.path.join(EXAMPLES, "tests")
        programs = sorted(n[:-4] for n in os.listdir(EXAMPLES) if n.endswith(".kvl"))
        self.assertEqual(sorted(n[:-5] for n in os.listdir(suites) if n.endswith(".toml")), programs)
        for program in programs:
            with self.subTest(program=program):
                code, out, err = cli("test", os.path.join(suites, program + ".toml"),
                                     os.path.join(EXAMPLES, program + ".kvl"))
                self.assertEqual((code, err), (0, ""), out)
                self.assertTrue(out.endswith("1 passed, 0 failed\n"))


class SameAsRunTest(GradingTestCase):
    def check_same_as_run(self, path, runs):
        """runs: (switches, max_steps, breaks, until, dumps) tuples for one source."""
        suite_text, steps = "", []
        for i, (switches, max_steps, breaks, until, dumps) in enumerate(runs):
            text, count = case_from_run(f"c{i}", path, switches, max_steps, breaks, until, dumps)
            suite_text += text
            steps.append(count)
        suite = self.write("same.toml", suite_text, "utf-8")
        report = os.path.join(self.dir, "same.json")
        code, out, err = cli("test", suite, path, "--json", report)
        self.assertEqual((code, err), (0, ""), out)
        with open(report, encoding="utf-8") as f:
            cases = json.load(f)["sources"][0]["cases"]
        self.assertEqual([c["steps"] for c in cases], steps)

    def test_on_every_example(self):
        dumps = [("0200", 16), ("0240", 2), ("0310", 24), ("7FF0", 16), ("A000", 4), ("FFF8", 8)]
        for name in sorted(os.listdir(EXAMPLES)):
            if not name.endswith(".kvl"):
                continue
            with self.subTest(example=name):
                path = os.path.join(EXAMPLES, name)
                self.check_same_as_run(path, [
                    ("00", 1000000, (), None, dumps),
                    ("3C", 1000000, (), None, dumps),
                    ("FF", 7, (), None, dumps),
                    ("81", 100, ("0008", "0015"), None, dumps),
                    ("01", 100, (), "0010", dumps),
                ])

    def test_on_generated_programs(self):
        rng = random.Random(1103)
        for n in range(25):
            lines = generated_program(rng)
            path = self.write(f"gen{n}.kvl", lines)
            with self.subTest(program=n, source="\n".join(lines)):
                self.check_same_as_run(path, [
                    (f"{rng.randrange(256):02X}", 2000, (), None, [("0200", 256), ("8080", 6)]),
                    (f"{rng.randrange(256):02X}", rng.randint(1, 60), (), None, [("0200", 256)]),
                ])


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
