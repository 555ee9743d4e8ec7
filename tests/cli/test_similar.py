"""korvel-cli similar as a teacher runs it over a class folder: the copied
pair ranked first, the starter code taken away, CSV and HTML reports that
read back whatever the file names, and clear failures for bad input."""

import csv
import html.parser
import io
import os
import subprocess
import sys
import tempfile
import unittest

CLI = None

STARTER = "START\tLDA\tA,$FF\n\tSTA\tA,<$8084>\n\tEND\n"

ORIGINAL = """* lab 4
START\tLDA\tA,$FF
\tSTA\tA,<$8084>
AGAIN\tLDA\tA,<$8080>\tread the switches
\tCLR\tB
\tLDA\tD,8
SHIFT\tLSR\tA
\tBNC\tSKIP
\tINC\tB
SKIP\tDBNZ\tD,SHIFT
\tMOV\tA,B
\tSTA\tA,<$8083>
\tBRA\tAGAIN
\tEND
"""

# The same program in Turkish, with other labels, comments and decimal numbers.
COPY = """* dördüncü deney
BASLA\tYÜK\tA,255\tçıkış
\tYAZ\tA,<YÖNLEN.B>
TEKRAR\tYÜK\tA,<İSKELE.A>
\tSİL\tB\tsayaç
\tYÜK\tD,8
KAY\tSAĞ\tA
\tDEY\tATLA
\tART\tB
ATLA\tADED\tD,KAY
\tAKT\tA,B
\tYAZ\tA,<İSKELE.B>
\tDAL\tTEKRAR
\tSON
"""

OTHER = """START\tLDA\tA,$FF
\tSTA\tA,<$8084>
\tLDA\tSK,$0300
\tLDA\tD,16
FILL\tSTA\tD,<SK+0>+1
\tDBNZ\tD,FILL
\tLDA\tA,<$0305>
\tMUL\tA,B
\tSTA\tB,<$0310>
\tINT
\tEND
"""


def run(*args):
    return subprocess.run([CLI, *args], capture_output=True, text=True, encoding="utf-8", errors="replace")


class LinkCollector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            self.links.append(dict(attrs)["href"])


class SimilarTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.folder = os.path.join(self.dir.name, "class")
        os.mkdir(self.folder)

    def write(self, name, text, encoding="utf-8"):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding=encoding, newline="\n") as f:
            f.write(text)
        return path

    def test_copied_pair_first_and_reports_read_back(self):
        self.write("ali.kvl", ORIGINAL)
        self.write("ayşe.kvl", COPY, encoding="cp1254")
        self.write('odd, "name".kvl', OTHER)
        starter = os.path.join(self.dir.name, "starter.kvl")
        with open(starter, "w") as f:
            f.write(STARTER)
        out_csv = os.path.join(self.dir.name, "pairs.csv")
        out_html = os.path.join(self.dir.name, "pages")
        result = run("similar", self.folder, "--base", starter, "--csv", out_csv, "--html", out_html)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertTrue(lines[0].startswith("similar: 3 sources"), lines[0])
        score, first, second = lines[1].split("  ")
        self.assertEqual({os.path.basename(first), os.path.basename(second)}, {"ali.kvl", "ayşe.kvl"})
        self.assertGreaterEqual(float(score), 0.9)

        with open(out_csv, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        self.assertEqual(rows[0], ["first", "second", "score", "shared"])
        self.assertEqual({os.path.basename(rows[1][0]), os.path.basename(rows[1][1])}, {"ali.kvl", "ayşe.kvl"})
        names = {os.path.basename(name) for row in rows[1:] for name in row[:2]}
        self.assertLessEqual(names, {"ali.kvl", "ayşe.kvl", 'odd, "name".kvl'})

        collector = LinkCollector()
        with open(os.path.join(out_html, "index.html"), encoding="utf-8") as f:
            collector.feed(f.read())
        self.assertTrue(collector.links)
        with open(os.path.join(out_html, collector.links[0]), encoding="utf-8") as f:
            page = f.read()
        self.assertIn('class="m"', page)
        self.assertIn("YÖNLEN.B", page)  # the Turkish source shown as written

    def test_same_scores_whatever_the_order(self):
        paths = [self.write("a.kvl", ORIGINAL), self.write("b.kvl", COPY, "cp1254"), self.write("c.kvl", OTHER)]
        forwards = run("similar", *paths)
        backwards = run("similar", *reversed(paths))

        def scores(result):
            pairs = {}
            for line in result.stdout.splitlines()[1:]:
                score, first, second = line.split("  ")
                pairs[frozenset((first, second))] = score
            return pairs

        self.assertEqual(scores(forwards), scores(backwards))

    def test_bad_input(self):
        good = self.write("a.kvl", ORIGINAL)
        cases = [
            (["similar"], 64, "no SOURCE"),
            (["similar", good, "--top", "0"], 64, "--top needs"),
            (["similar", good, "--min-score", "1.5"], 64, "--min-score needs"),
            (["similar", good, "--frobnicate"], 64, "unknown option"),
            (["similar", os.path.join(self.dir.name, "missing")], 64, "no such file"),
            (["similar", good, "--base", os.path.join(self.dir.name, "nobase.kvl")], 64, "cannot read"),
        ]
        for args, code, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(message, result.stderr)

    def test_unreadable_source_is_named_and_the_rest_compared(self):
        good = self.write("a.kvl", ORIGINAL)
        copy = self.write("b.kvl", ORIGINAL)
        pipe = os.path.join(self.dir.name, "pipe.kvl")
        os.mkfifo(pipe)  # not a regular file: refused, never waited on
        result = subprocess.run([CLI, "similar", good, copy, pipe], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertIn("pipe.kvl", result.stderr)
        self.assertIn("1.00", result.stdout)

    def test_report_that_cannot_be_written(self):
        good = self.write("a.kvl", ORIGINAL)
        blocker = os.path.join(self.dir.name, "file")
        open(blocker, "w").close()
        result = run("similar", good, good, "--html", os.path.join(blocker, "pages"))
        self.assertEqual(result.returncode, 74)
        self.assertIn("cannot write", result.stderr)

    def test_control_characters_in_names_are_escaped(self):
        path = self.write("evil\x1b[2Jname.kvl", ORIGINAL)
        result = run("similar", path, self.write("b.kvl", ORIGINAL))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("\x1b", result.stdout)
        self.assertIn("\\x1B", result.stdout)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
