"""Measures korvel-cli against cc65's tools side by side, in one run:
machine speed against sim65, assembler speed against ca65.

Times are the CPU time (user + system) of the child process, the best of
several runs, so other work on the machine disturbs them little; wall-clock
times are printed alongside."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_sources  # noqa: E402


def timed(command, stdout=subprocess.DEVNULL, repeat=3):
    """Runs command repeat times; returns (best CPU seconds, best wall seconds, last output)."""
    best_cpu = best_wall = float("inf")
    output = b""
    for _ in range(repeat):
        out_file = tempfile.TemporaryFile() if stdout is None else None
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=out_file if out_file else stdout, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        err = child.stderr.read()
        child.stderr.close()
        if child.returncode not in (0,):
            sys.exit(f"{' '.join(command)} failed ({child.returncode}): {err.decode(errors='replace')}")
        if out_file:
            out_file.seek(0)
            output = out_file.read() + err
            out_file.close()
        best_cpu = min(best_cpu, usage.ru_utime + usage.ru_stime)
        best_wall = min(best_wall, wall)
    return best_cpu, best_wall, output


def rate(count, seconds):
    return count / seconds if seconds > 0 else float("inf")


def machine_speed(cli, work, outer, repeat):
    print(f"== Machine speed: nested counted loop, {outer} outer rounds")
    source, korvel_count = bench_sources.korvel_loop(outer)
    kvl = os.path.join(work, "loop.kvl")
    with open(kvl, "w") as f:
        f.write(source)
    cpu, wall, out = timed([cli, "run", kvl], stdout=None, repeat=repeat)
    steps = int(re.search(rb"steps: (\d+)", out).group(1))
    if steps != korvel_count:
        sys.exit(f"korvel-cli ran {steps} instructions, the loop shape gives {korvel_count}")
    korvel_rate = rate(steps, cpu)
    print(f"korvel-cli: {steps} instructions in {cpu:.3f} s CPU ({wall:.3f} s wall): "
          f"{korvel_rate / 1e6:.1f} M instructions/s")

    s65_source, s65_count, s65_cycles = bench_sources.sim65_loop(outer)
    asm = os.path.join(work, "loop.s")
    prg = os.path.join(work, "loop.prg")
    with open(asm, "w") as f:
        f.write(s65_source)
    subprocess.run(["cl65", "-t", "sim6502", "-o", prg, asm], check=True)
    cpu, wall, out = timed(["sim65", "--cycles", prg], stdout=None, repeat=repeat)
    reported = int(re.search(rb"(\d+) cycles", out).group(1))
    overhead = reported - s65_cycles
    if not 0 <= overhead < 2000:
        sys.exit(f"sim65 reports {reported} cycles, the loop shape gives {s65_cycles}: the loop did not run as counted")
    s65_rate = rate(s65_count, cpu)
    print(f"sim65:      {s65_count} instructions in {cpu:.3f} s CPU ({wall:.3f} s wall): "
          f"{s65_rate / 1e6:.1f} M instructions/s "
          f"(cycles {reported} = loop {s65_cycles} + start-up {overhead})")
    ratio = korvel_rate / s65_rate
    print(f"ratio korvel/sim65: {ratio:.2f} (goal: at least 1.5)")
    return ratio


def assembler_speed(cli, work, lines, repeat):
    print(f"== Assembler speed: {lines} and {2 * lines} lines")
    results = {}
    for n in (lines, 2 * lines):
        kvl = os.path.join(work, f"asm{n}.kvl")
        with open(kvl, "w", newline="") as f:
            f.write(bench_sources.korvel_assembler_source(n))
        cpu, wall, _ = timed([cli, "asm", kvl], repeat=repeat)
        results[("korvel", n)] = cpu
        print(f"korvel-cli asm: {n} lines in {cpu:.3f} s CPU ({wall:.3f} s wall): {rate(n, cpu) / 1e3:.0f} k lines/s")
        src = os.path.join(work, f"asm{n}.s")
        with open(src, "w") as f:
            f.write(bench_sources.ca65_source(n))
        cpu, wall, _ = timed(["ca65", "-o", os.path.join(work, f"asm{n}.o"), src], repeat=repeat)
        results[("ca65", n)] = cpu
        print(f"ca65:           {n} lines in {cpu:.3f} s CPU ({wall:.3f} s wall): {rate(n, cpu) / 1e3:.0f} k lines/s")
    ratio = results[("ca65", lines)] / results[("korvel", lines)]
    growth = results[("korvel", 2 * lines)] / results[("korvel", lines)]
    print(f"ratio korvel/ca65 at {lines} lines: {ratio:.2f} (goal: at least 5)")
    print(f"korvel time for {2 * lines} lines / {lines} lines: {growth:.2f} (goal: at most 2)")
    return ratio, growth


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("cli", help="path of korvel-cli")
    parser.add_argument("--outer", type=int, default=255, help="outer rounds of the machine loop (1-255)")
    parser.add_argument("--lines", type=int, default=30000, help="lines of the assembler source")
    parser.add_argument("--repeat", type=int, default=3, help="runs per measurement (the best counts)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        machine_speed(args.cli, work, args.outer, args.repeat)
        assembler_speed(args.cli, work, args.lines, args.repeat)


if __name__ == "__main__":
    main()
