"""Runs every program in examples/ through `korvel-cli run` and compares the
whole final state it prints. The expected states were worked out by hand from
the programs, not copied from the tool."""

import os
import subprocess
import sys
import unittest

CLI = None
EXAMPLES = os.path.join(os.environ.get("KORVEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")),
                        "examples")


def state(stop, steps, regs, flags, leds, *dumps):
    return "\n".join([f"stop: {stop}", f"steps: {steps}", regs, flags, f"leds: {leds}", *dumps]) + "\n"


NO_FLAGS = "K=0 T=0 S=0 N=0 Y=0 E=0"

# (program, extra arguments, expected standard output)
CASES = [
    ("leds.kvl", [],
     state("int", 4, "A=A5 B=00 C=00 D=00 SK=0000 YG=7FFF PS=000E DK=C4", "K=0 T=0 S=0 N=1 Y=0 E=0", "10100101")),
    ("switches.kvl", ["--switches", "3C"],
     state("int", 34, "A=00 B=04 C=00 D=00 SK=0000 YG=7FFF PS=001D DK=C8", "K=0 T=0 S=1 N=0 Y=0 E=0", "00111100")),
    ("switches.kvl", ["--switches", "ff"],
     state("int", 38, "A=00 B=08 C=00 D=00 SK=0000 YG=7FFF PS=001D DK=C0", NO_FLAGS, "11111111")),
    ("switches.kvl", [],
     state("int", 30, "A=00 B=00 C=00 D=00 SK=0000 YG=7FFF PS=001D DK=C8", "K=0 T=0 S=1 N=0 Y=0 E=0", "00000000")),
    ("arithmetic.kvl", ["--dump", "0200:10"],
     state("int", 20, "A=10 B=16 C=00 D=00 SK=0000 YG=7FFF PS=0047 DK=C8", "K=0 T=0 S=1 N=0 Y=0 E=0", "00000000",
           "0200: 80 D6 00 00 CB F0 C7 16 10 C8")),
    ("muldiv.kvl", ["--dump", "0210:7"],
     state("int", 12, "A=FE B=01 C=06 D=00 SK=0000 YG=7FFF PS=0026 DK=D0", "K=0 T=1 S=0 N=0 Y=0 E=0", "00000000",
           "0210: 01 2C 00 2A 06 FE 01")),
    ("bcd.kvl", ["--dump", "0220:3"],
     state("int", 86, "A=25 B=00 C=00 D=00 SK=0000 YG=7FFF PS=0029 DK=C0", NO_FLAGS, "00000000",
           "0220: 83 47 25")),
    ("subroutines.kvl", ["--dump", "0230:1"],
     state("int", 47, "A=1E B=01 C=1E D=00 SK=0000 YG=7FFF PS=0014 DK=C0", NO_FLAGS, "00000000", "0230: 1E")),
    # Stopped on entry to SQUARE: the return address $000B is on the stack.
    ("subroutines.kvl", ["--break", "0015", "--dump", "7FFE:2"],
     state("breakpoint", 4, "A=04 B=00 C=00 D=04 SK=0000 YG=7FFD PS=0015 DK=C0", NO_FLAGS, "00000000",
           "7FFE: 00 0B")),
    ("loops.kvl", ["--dump", "0240:2"],
     state("int", 824, "A=8F B=00 C=00 D=00 SK=0100 YG=7FFF PS=001E DK=C0", NO_FLAGS, "00000000", "0240: 8F 00")),
    ("indexed.kvl", ["--dump", "0310:6", "--dump", "0318:1", "--dump", "0320:6"],
     state("int", 54, "A=03 B=00 C=03 D=26 SK=0300 YG=7FFF PS=002C DK=C2", "K=0 T=0 S=0 N=0 Y=1 E=0", "00000000",
           "0310: 03 01 04 01 05 09", "0318: 17", "0320: 09 05 01 04 01 03")),
    # The stack still holds the image INT pushed: return address, SK, DK, D, C, B, A.
    ("interrupt.kvl", ["--dump", "FFFA:2", "--dump", "0250:1", "--dump", "7FF7:9"],
     state("int", 6, "A=00 B=01 C=00 D=00 SK=0000 YG=7FFF PS=0005 DK=C0", NO_FLAGS, "00000000",
           "FFFA: 00 08", "0250: 01", "7FF7: 00 01 00 00 C0 00 00 00 00")),
    ("rom_table.kvl", ["--dump", "A000:16", "--dump", "0260:2"],
     state("int", 9, "A=90 B=00 C=00 D=0C SK=A000 YG=7FFF PS=0021 DK=C8", "K=0 T=0 S=1 N=0 Y=0 E=0", "00000000",
           "A000: 00 01 04 09 10 19 24 31 40 51 64 79 90 A9 C4 E1", "0260: 31 90")),
    ("turkce.kvl", [],
     state("int", 25, "A=37 B=00 C=00 D=00 SK=0000 YG=7FFF PS=0015 DK=C0", NO_FLAGS, "00110111")),
]


class ExamplesTest(unittest.TestCase):
    def test_every_example_reaches_its_known_final_state(self):
        for program, args, expected in CASES:
            with self.subTest(program=program, args=args):
                done = subprocess.run([CLI, "run", os.path.join(EXAMPLES, program), *args],
                                      capture_output=True, timeout=60)
                self.assertEqual(done.stderr.decode(), "")
                self.assertEqual(done.stdout.decode(), expected)
                self.assertEqual(done.returncode, 0)

    def test_every_example_is_covered(self):
        on_disk = {name for name in os.listdir(EXAMPLES) if name.endswith(".kvl")}
        self.assertEqual(on_disk, {program for program, _, _ in CASES})


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
