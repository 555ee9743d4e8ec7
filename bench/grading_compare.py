"""Grading speed: one `korvel-cli test` run over a folder of small sources
against a 3-case suite, compared with the separate `korvel-cli run`
processes a script would otherwise start (one per source and case), on the
same machine in the same run.

    python3 bench/grading_compare.py build/bin/korvel-cli [--sources 400] [--repeat 3]

Prints wall-clock and CPU time (user + system, all threads) of each side,
and the grader's peak memory, which stays flat however many sources there
are (compare --sources 400 with --sources 4000).
The grader is measured with -j 1 (the fair comparison with processes started
one after another) and with its default, one thread per core. Goal: the
grader at least 5 times faster than the separate processes."""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

SUITE = """\
name = "switches to LEDs"
max_steps = 10000
[[case]]
name = "all off"
expect = { stop = "int", leds = "00000000", B = "00" }
[[case]]
name = "two on"
switches = "81"
expect = { stop = "int", leds = "10000001", B = "02" }
[[case]]
name = "all on"
switches = "FF"
expect = { stop = "int", leds = "11111111", B = "08" }
"""

CASE_SWITCHES = ["00", "81", "FF"]


def student_program(rng):
    """A small submission: show the switches, count the ones that are on;
    some count wrongly, some add harmless extra work."""
    lines = [
        "* submission",
        "START\tLDA\tA,$FF",
        "\tSTA\tA,$8084",
        "\tLDA\tA,<$8080>",
        "\tSTA\tA,$8083",
        "\tCLR\tB",
        "\tLDA\tC,8",
        "NEXT\tLSL\tA",
        "\tBNC\tOFF",
        "\tINC\tB" if rng.random() > 0.2 else "\tNOP",
        "OFF\tDBNZ\tC,NEXT",
    ]
    for _ in range(rng.randrange(4)):
        lines.append(f"\tSTA\tB,${0x200 + rng.randrange(256):04X}")
    lines += ["\tINT", "\tEND"]
    return "\r\n".join(lines) + "\r\n"


def measure(command):
    """(wall seconds, CPU seconds, peak resident KiB) of one child process."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{' '.join(command)} failed with {code}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def separate_runs(cli, files):
    wall = cpu = 0.0
    for path in files:
        for switches in CASE_SWITCHES:
            w, c, _ = measure([cli, "run", path, "--switches", switches, "--max-steps", "10000"])
            wall += w
            cpu += c
    return wall, cpu


def best(runs):
    return tuple(min(r[i] for r in runs) for i in range(len(runs[0])))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli")
    parser.add_argument("--sources", type=int, default=400)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    rng = random.Random(400)
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "class")
        os.mkdir(folder)
        files = []
        for i in range(args.sources):
            path = os.path.join(folder, f"student{i:04}.kvl")
            with open(path, "w", newline="") as f:
                f.write(student_program(rng))
            files.append(path)
        suite = os.path.join(work, "suite.toml")
        with open(suite, "w") as f:
            f.write(SUITE)

        processes = len(files) * len(CASE_SWITCHES)
        print(f"== Grading {len(files)} sources against a {len(CASE_SWITCHES)}-case suite")
        sep_wall, sep_cpu = best([separate_runs(args.cli, files) for _ in range(args.repeat)])
        print(f"{processes} separate korvel-cli run processes: {sep_wall:7.3f} s wall, {sep_cpu:7.3f} s CPU")
        results = {}
        for label, extra in (("-j 1", ["-j", "1"]), ("default -j", [])):
            wall, cpu, rss = best([measure([args.cli, "test", suite, folder, "--quiet", *extra])
                              for _ in range(args.repeat)])
            results[label] = (wall, cpu)
            print(f"korvel-cli test {label:10}: {wall:7.3f} s wall, {cpu:7.3f} s CPU"
                  f"   ({sep_wall / wall:5.1f}x faster wall, {sep_cpu / cpu:5.1f}x less CPU), peak memory {rss / 1024:.1f} MiB")
        factor = sep_wall / results["-j 1"][0]
        verdict = "met" if factor >= 5 else "NOT met"
        print(f"Goal (grader at least 5 times faster, -j 1 against processes one after another): {verdict}, {factor:.1f}x")


if __name__ == "__main__":
    main()
