"""korvel-cli as grading scripts use it: exact output lines, error lines and
exit codes of `asm` and `run`, and every class of bad argument."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

CLI = None
SOURCE_DIR = os.environ.get("KORVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

START_UNDEFINED = "START label undefined / BAŞLA etiketi tanımlanmamış"
BAD_COMMAND = "Simulator error: Bad command in PS.\n"

# 0000  LDA A,3 / 0003 LOOP INC B / 0005 DBNZ A,LOOP / 0008 INT
# Seven instructions complete before INT is next. The vector RAM at $FFFE
# holds $AB $CD so that a dump running past $FFFF shows where it wraps.
COUNTER = [
    "\tORG\t$FFFE",
    "\tDAT\t$AB,$CD",
    "\tORG\t0",
    "START\tLDA\tA,3",
    "LOOP\tINC\tB",
    "\tDBNZ\tA,LOOP",
    "\tINT",
]


def cli(*args, stdout=subprocess.PIPE, stdin=None, cwd=None):
    done = subprocess.run([CLI, *args], input=stdin, stdout=stdout, stderr=subprocess.PIPE, timeout=60, cwd=cwd)
    out = done.stdout.decode("utf-8") if done.stdout is not None else None
    return done.returncode, out, done.stderr.decode("utf-8")


def final_state(stop, steps, regs, flags="K=0 T=0 S=0 N=0 Y=0 E=0", leds="00000000"):
    return f"stop: {stop}\nsteps: {steps}\n{regs}\n{flags}\nleds: {leds}\n"


class CliTestCase(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.addCleanup(self._dir.cleanup)

    def source(self, lines, name="prog.kvl", encoding="cp1254", bom=False):
        """Writes lines (CR LF between them) and returns the file's path."""
        path = os.path.join(self._dir.name, name)
        data = "\r\n".join(lines).encode(encoding)
        with open(path, "wb") as f:
            f.write((b"\xef\xbb\xbf" if bom else b"") + data)
        return path


class AssembleTest(CliTestCase):
    def test_listing_lines_are_exact_with_trailing_spaces(self):
        path = self.source(["* demo", "START\tLDA\tA,5\tload", "\tEND", "\tNOT CHECKED AFTER END"])
        code, out, err = cli("asm", path)
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, " " * 16 + "* DEMO\n"
                              "0000  00 00 05  START  LDA   A,5  LOAD\n" +
                              " " * 23 + "END" + " " * 6 + "\n")

    def test_utf8_and_windows_1254_sources_give_the_same_utf8_listing(self):
        with open(os.path.join(SOURCE_DIR, "examples", "turkce.kvl"), "rb") as f:
            text = f.read().decode("cp1254").split("\r\n")
        listings = []
        for encoding, bom in [("cp1254", False), ("utf-8", False), ("utf-8", True)]:
            code, out, err = cli("asm", self.source(text, encoding=encoding, bom=bom))
            self.assertEqual((code, err), (0, ""), encoding)
            listings.append(out)
        self.assertEqual(listings[0], listings[1])
        self.assertEqual(listings[0], listings[2])
        self.assertIn("BAŞLA  YÜK   A,$FF", listings[0])

    def test_only_a_regular_file_is_read(self):
        # A pipe or a device could feed the assembler without end: refused at once.
        for command in ("asm", "run"):
            for path in ("/dev/stdin", "/dev/zero"):
                with self.subTest(command=command, path=path):
                    self.assertEqual(cli(command, path, stdin=b"START\tINT\r\n"),
                                     (1, "", f"korvel-cli: cannot read {path}: not a regular file\n"))
        # Standard input redirected from a file is that file.
        with open(self.source(["START\tINT"]), "rb") as f:
            done = subprocess.run([CLI, "asm", "/dev/stdin"], stdin=f, capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stderr), (0, b""))

    def test_lower_case_mnemonics_with_an_i_assemble_as_their_upper_case_forms(self):
        # The line is upper-cased with i -> İ; the mnemonics still match BIT, BHI, SUB (CIK), ASR (SAGI).
        lower = ["start\tbit\ta,$01", "\tbhi\tstart", "\tdiv\tab,2", "\tcik\ta,1", "\tsin\ta,$80",
                 "\tsagi\ta", "\tsağı\tb", "\trti", "\tint"]
        upper = ["START\tBIT\tA,$01", "\tBHI\tSTART", "\tDIV\tAB,2", "\tSUB\tA,1", "\tBIT\tA,$80",
                 "\tASR\tA", "\tASR\tB", "\tRTI", "\tINT"]
        for encoding in ("cp1254", "utf-8"):
            with self.subTest(encoding=encoding):
                code, out, err = cli("asm", self.source(lower, encoding=encoding))
                self.assertEqual((code, err), (0, ""))
                _, want, _ = cli("asm", self.source(upper, name="upper.kvl"))
                self.assertEqual([line[:16] for line in out.splitlines()], [line[:16] for line in want.splitlines()])
                self.assertIn("START  BİT   A,$01", out)  # the listing shows the line as upper-cased
                self.assertEqual(cli("run", self.source(lower, encoding=encoding))[1],
                                 cli("run", self.source(upper, name="upper.kvl"))[1])

    def test_characters_windows_1254_lacks_are_reported_not_dropped_silently(self):
        path = self.source(["START\tNOP", "\tINT\tdone \u2713"], encoding="utf-8")
        code, out, err = cli("asm", path)
        self.assertEqual(code, 0)
        self.assertEqual(err, f"{path}:2: warning: characters Windows-1254 cannot hold were read as '?'\n")
        self.assertIn("DONE ?", out)


class AssemblyErrorTest(CliTestCase):
    def check_errors(self, lines, expected):
        path = self.source(lines)
        for command in ("asm", "run"):
            with self.subTest(command=command):
                code, out, err = cli(command, path)
                self.assertEqual((code, out), (1, ""))
                self.assertEqual(err, "".join(f"{path}:{line}: {message}\n" for line, message in expected))

    def test_first_pass_errors_in_line_order_stop_before_the_second_pass(self):
        self.check_errors(["START\tLDA\tA,NOWHERE", "\tbits\tA,1", "1X\tNOP", "\tNOP"],
                          [(2, "Undefined command: BİTS"), (3, "Not appropriate label.")])

    def test_second_pass_errors_then_the_missing_start_label(self):
        self.check_errors(["\tNOP", "\tLDA\tA,NOWHERE"],
                          [(2, "Unresolved symbol: NOWHERE"), (1, START_UNDEFINED)])

    def test_empty_source_only_lacks_a_start_label(self):
        self.check_errors([], [(1, START_UNDEFINED)])


class UnreadableFileTest(CliTestCase):
    def test_missing_file_and_directory(self):
        missing = os.path.join(self._dir.name, "absent.kvl")
        for command in ("asm", "run"):
            for path, reason in [(missing, "No such file or directory"), (self._dir.name, "Is a directory")]:
                with self.subTest(command=command, path=path):
                    code, out, err = cli(command, path)
                    self.assertEqual((code, out), (1, ""))
                    self.assertEqual(err, f"korvel-cli: cannot read {path}: {reason}\n")

    def test_unwritable_output_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            code, _, err = cli("asm", self.source(COUNTER), stdout=full)
        self.assertEqual(code, 1)
        self.assertEqual(err, "korvel-cli: cannot write standard output: No space left on device\n")


class ArgumentTest(CliTestCase):
    def test_bad_arguments_give_one_usage_line_and_64(self):
        f = self.source(COUNTER)
        cases = [
            [], ["frob", f], ["ASM", f], ["asm"], ["run"], ["asm", f, f], ["run", f, "--", "--x"],
            ["asm", f, "--max-steps", "5"], ["run", f, "--bogus"], ["run", f, "-x"], ["run", f, "--max-steps=5"],
            ["run", f, "--max-steps"], ["run", f, "--dump"],
            ["run", f, "--max-steps", "0"], ["run", f, "--max-steps", "-1"], ["run", f, "--max-steps", "1e3"],
            ["run", f, "--max-steps", " 5"], ["run", f, "--max-steps", "18446744073709551616"],
            ["run", f, "--max-steps", "1", "--max-steps", "2"],
            ["run", f, "--switches", "100"], ["run", f, "--switches", "G1"], ["run", f, "--switches", ""],
            ["run", f, "--switches", "1", "--switches", "2"],
            ["run", f, "--break", "12345"], ["run", f, "--break", "$100"], ["run", f, "--break", "0x10"],
            ["run", f, "--until", "XYZ"], ["run", f, "--until", "1", "--until", "2"],
            ["run", f, "--dump", "0000:0"], ["run", f, "--dump", "0000:65537"], ["run", f, "--dump", "0000"],
            ["run", f, "--dump", ":4"], ["run", f, "--dump", "10000:1"], ["run", f, "--dump", "0000:-1"],
            ["run", f, "--dump", "0000:1:2"],
            ["run", f, "--back"], ["run", f, "--back", "0"], ["run", f, "--back", "-2"], ["run", f, "--back", "x"],
            ["run", f, "--back", "1", "--back", "2"], ["asm", f, "--history"], ["asm", f, "--back", "1"],
        ]
        for args in cases:
            with self.subTest(args=args):
                code, out, err = cli(*args)
                self.assertEqual((code, out), (64, ""))
                self.assertTrue(err.startswith("korvel-cli: "), err)
                self.assertIn("usage: korvel-cli asm FILE", err)
                self.assertEqual(err.count("\n"), 1, err)

    def test_help_prints_the_usage(self):
        for args in (["--help"], ["run", "nothing.kvl", "--help"]):
            with self.subTest(args=args):
                code, out, err = cli(*args)
                self.assertEqual((code, err), (0, ""))
                self.assertTrue(out.startswith("usage: korvel-cli asm FILE | korvel-cli run FILE [--max-steps N]"))

    def test_after_a_double_dash_every_argument_is_a_file(self):
        with open(os.path.join(self._dir.name, "--help"), "wb") as f:
            f.write("\r\n".join(COUNTER).encode())
        code, out, err = cli("asm", "--", "--help", cwd=self._dir.name)
        self.assertEqual((code, err), (0, ""))
        self.assertIn("START  LDA   A,3", out)
        code, out, err = cli("run", "--max-steps", "2", "--", "--help", cwd=self._dir.name)
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(out.startswith("stop: limit\nsteps: 2\n"))
        code, out, err = cli("asm", "--", "--help", "--max-steps")
        self.assertEqual((code, out), (64, ""))
        self.assertIn("more than one FILE given ('--help', '--max-steps')", err)

    def test_the_manual_page_documents_every_command_option_and_exit_status_of_the_help(self):
        code, help_text, _ = cli("--help")
        self.assertEqual(code, 0)
        with open(os.path.join(SOURCE_DIR, "packaging", "korvel-cli.1"), encoding="utf-8") as f:
            page = f.read().replace("\\-", "-")
        words = set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*|--(?= ))", help_text))
        words |= {"asm", "run", "test"}
        self.assertTrue({"--json", "--junit", "-j", "--quiet", "--back", "--"} <= words, words)
        for word in sorted(words):
            with self.subTest(word=word):
                self.assertRegex(page, r"\.B[IR]? " + re.escape(word) + r"(\s|$)")
        exit_section = page.split(".SH EXIT STATUS")[1].split(".SH")[0]
        for status in re.findall(r"\b(\d+) [a-z]", help_text.split("Exit status:")[1]):
            with self.subTest(status=status):
                self.assertIn(f".TP\n{status}\n", exit_section)

    def test_largest_step_limit_and_option_order(self):
        f = self.source(COUNTER)
        code, out, _ = cli("run", "--max-steps", "18446744073709551615", f)
        self.assertEqual(code, 0)
        self.assertTrue(out.startswith("stop: int\nsteps: 7\n"))


class RunTest(CliTestCase):
    def test_fresh_machine_starts_at_zero(self):
        code, out, err = cli("run", self.source(["START\tNOP", "\tINT"]), "--dump", "1000:2", "--dump", "FFF8:8")
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out, final_state("int", 1, "A=00 B=00 C=00 D=00 SK=0000 YG=7FFF PS=0001 DK=C0") +
                         "1000: 00 00\nFFF8: 00 00 00 00 00 00 00 00\n")

    def test_stop_rules(self):
        f = self.source(COUNTER)
        cases = [
            ([], "int", 7, "B=03", "PS=0008"),
            (["--break", "0005"], "breakpoint", 2, "B=01", "PS=0005"),
            (["--break", "3", "--break", "0005"], "breakpoint", 1, "B=00", "PS=0003"),
            (["--break", "0005", "--until", "5"], "target", 2, "B=01", "PS=0005"),
            (["--break", "1234"], "int", 7, "B=03", "PS=0008"),
            (["--max-steps", "4"], "limit", 4, "B=02", "PS=0005"),
            (["--max-steps", "7"], "int", 7, "B=03", "PS=0008"),
            (["--until", "0008"], "int", 7, "B=03", "PS=0008"),
            (["--max-steps", "1", "--until", "0003"], "target", 1, "B=00", "PS=0003"),
        ]
        for args, stop, steps, b, ps in cases:
            with self.subTest(args=args):
                code, out, err = cli("run", f, *args)
                self.assertEqual((code, err), (0, ""))
                lines = out.splitlines()
                self.assertEqual(lines[:2], [f"stop: {stop}", f"steps: {steps}"])
                self.assertIn(f" {b} ", lines[2])
                self.assertIn(f" {ps} ", lines[2])

    def test_dumps_wrap_at_ffff_and_read_every_area(self):
        code, out, err = cli("run", self.source(COUNTER), "--switches", "A5",
                             "--dump", "FFFE:5", "--dump", "8080:8", "--dump", "9FFF:2", "--dump", "0000:65536")
        self.assertEqual((code, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(lines[5:8], ["FFFE: AB CD 00 00 03",
                                      "8080: A5 00 00 00 00 00 FF FF",  # PIA, then unassigned
                                      "9FFF: FF FF"])  # unassigned, then ROM as it starts
        whole = lines[8].split(" ")
        self.assertEqual(whole[0], "0000:")
        self.assertEqual(len(whole), 1 + 65536)
        self.assertEqual(whole[1:4] + whole[-2:], ["00", "00", "03", "AB", "CD"])

    def test_machine_error_prints_the_state_and_exits_2(self):
        path = self.source(["START\tNOP", "\tDAT\t$02", "\tINT"])
        code, out, err = cli("run", path)
        self.assertEqual(code, 2)
        self.assertEqual(err, BAD_COMMAND)
        self.assertEqual(out, final_state("error", 1, "A=00 B=00 C=00 D=00 SK=0000 YG=7FFF PS=0001 DK=C0"))


class HistoryTest(CliTestCase):
    def test_back_prints_the_state_of_the_shorter_run(self):
        f = self.source(COUNTER)
        dumps = ["--dump", "0000:10", "--dump", "FFF8:8"]
        for args, back, shorter in [([], 3, 4), ([], 7, None), (["--max-steps", "5"], 2, 3),
                                    (["--break", "0005"], 1, 1), (["--history"], 7, None)]:
            with self.subTest(args=args, back=back):
                code, out, err = cli("run", f, *args, "--back", str(back), *dumps)
                self.assertEqual((code, err), (0, ""))
                # The first instruction writes no memory, so one step shows the start's memory.
                _, want, _ = cli("run", f, "--max-steps", str(shorter or 1), *dumps)
                want = want.splitlines()
                if shorter is None:
                    want[2] = "A=00 B=00 C=00 D=00 SK=0000 YG=7FFF PS=0000 DK=C0"
                lines = out.splitlines()
                self.assertEqual(lines[2:], want[2:])
                self.assertEqual(lines[:2], ["stop: back", f"steps: {shorter or 0}"])

    def test_history_alone_changes_nothing(self):
        f = self.source(COUNTER)
        self.assertEqual(cli("run", f, "--history"), cli("run", f))

    def test_back_undoes_a_failed_run_and_the_leds(self):
        path = self.source(["START\tLDA\tA,$FF", "\tSTA\tA,$8084", "\tSTA\tA,$8083", "\tDAT\t$02"])
        code, out, err = cli("run", path)
        self.assertEqual((code, out.splitlines()[4]), (2, "leds: 11111111"))
        code, out, err = cli("run", path, "--back", "1")
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out.splitlines()[:2] + out.splitlines()[4:], ["stop: back", "steps: 2", "leds: 00000000"])

    def test_back_a_million_instructions_is_the_state_of_the_shorter_run(self):
        # A loop long enough for the history to hold its guaranteed depth.
        f = self.source(["START\tINC\tA", "\tADD\tB,A", "\tBRA\tSTART"])
        steps = 1_500_001
        code, out, err = cli("run", f, "--max-steps", str(steps), "--back", "1000000", "--dump", "0000:8")
        self.assertEqual((code, err), (0, ""))
        _, want, _ = cli("run", f, "--max-steps", str(steps - 1_000_000), "--dump", "0000:8")
        self.assertEqual(out.splitlines(), ["stop: back", "steps: 500001"] + want.splitlines()[2:])

    def test_back_beyond_the_history_exits_64(self):
        code, out, err = cli("run", self.source(COUNTER), "--back", "8")
        self.assertEqual((code, out), (64, ""))
        self.assertEqual(err, "korvel-cli: --back 8 asks for more than the history holds: 7 instructions\n")


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
