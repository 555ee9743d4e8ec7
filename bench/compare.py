"""Measures korvel-cli against cc65's tools side by side, in one run:
machine speed against sim65, assembler speed (and peak memory) against
ca65, and the window's run on the execution thread against korvel-cli run,
on a quiet machine and with a second process loading one core.

Times are the CPU time (user + system) of the child process, the best of
several runs, so other work on the machine disturbs them little; korvel-cli
and the tool it is compared with run in turns, so both meet the same busy
and quiet moments. Wall-clock times are printed alongside."""

import argparse
import json
import os
import re
import shutil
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


def timed_alternately(commands, stdout=subprocess.DEVNULL, repeat=3):
    """Runs the commands in turn, repeat rounds of one run each, so that every
    one of them meets the same moments of a machine that other work makes
    faster or slower; returns timed()'s triple for each command."""
    results = [(float("inf"), float("inf"), b"")] * len(commands)
    for _ in range(repeat):
        for i, command in enumerate(commands):
            cpu, wall, out = timed(command, stdout, repeat=1)
            best_cpu, best_wall, _ = results[i]
            results[i] = (min(best_cpu, cpu), min(best_wall, wall), out)
    return results


def rate(count, seconds):
    return count / seconds if seconds > 0 else float("inf")


def machine_speed(cli, work, outer, repeat):
    print(f"== Machine speed: nested counted loop, {outer} outer rounds")
    source, korvel_count = bench_sources.korvel_loop(outer)
    kvl = os.path.join(work, "loop.kvl")
    with open(kvl, "w") as f:
        f.write(source)
    s65_source, s65_count, s65_cycles = bench_sources.sim65_loop(outer)
    asm = os.path.join(work, "loop.s")
    prg = os.path.join(work, "loop.prg")
    with open(asm, "w") as f:
        f.write(s65_source)
    subprocess.run(["cl65", "-t", "sim6502", "-o", prg, asm], check=True)
    (cpu, wall, out), s65_timing = timed_alternately([[cli, "run", kvl], ["sim65", "--cycles", prg]],
                                                     stdout=None, repeat=repeat)
    steps = int(re.search(rb"steps: (\d+)", out).group(1))
    if steps != korvel_count:
        sys.exit(f"korvel-cli ran {steps} instructions, the loop shape gives {korvel_count}")
    korvel_rate = rate(steps, cpu)
    print(f"korvel-cli: {steps} instructions in {cpu:.3f} s CPU ({wall:.3f} s wall): "
          f"{korvel_rate / 1e6:.1f} M instructions/s")

    cpu, wall, out = s65_timing
    reported = int(re.search(rb"(\d+) cycles", out).group(1))
    overhead = reported - s65_cycles
    if not 0 <= overhead < 2000:
        sys.exit(f"sim65 reports {reported} cycles, the loop shape gives {s65_cycles}: the loop did not run as counted")
    s65_rate = rate(s65_count, cpu)
    print(f"sim65:      {s65_count} instructions in {cpu:.3f} s CPU ({wall:.3f} s wall): "
          f"{s65_rate / 1e6:.1f} M instructions/s "
          f"(cycles {reported} = loop {s65_cycles} + start-up {overhead})")
    ratio = korvel_rate / s65_rate
    print(f"ratio korvel/sim65: {ratio:.2f} (goal: at least {MACHINE_GOAL})")
    return ratio


def history_cost(cli, work, outer, repeat):
    """The counted loop with the step-back history recorded, as the window records it."""
    print(f"== History cost: the same loop with --history")
    source, count = bench_sources.korvel_loop(outer)
    kvl = os.path.join(work, "history-loop.kvl")
    with open(kvl, "w") as f:
        f.write(source)
    rates = {}
    labels = (("plain", []), ("history", ["--history"]))
    timings = timed_alternately([[cli, "run", kvl, *extra] for _, extra in labels], repeat=repeat)
    for (label, extra), (cpu, wall, _) in zip(labels, timings):
        rates[label] = rate(count, cpu)
        print(f"korvel-cli run {' '.join(extra) or '(no history)':12}: {rates[label] / 1e6:.1f} M instructions/s "
              f"({cpu:.3f} s CPU, {wall:.3f} s wall)")
    ratio = rates["history"] / rates["plain"]
    print(f"ratio with/without history: {ratio:.2f} (goal: at least {HISTORY_GOAL})")
    return ratio


def live_view_cost(bench, repeat):
    """The window's full-speed run with and without the live view
    (bench_live_view_ui), each run on its own and the two in turns, the best
    rate of each counting: a run lasts a few seconds of wall-clock time,
    which a busy moment of the machine slows."""
    print("== Live view: the window's run with the views refreshed ten times a second")
    best = {}
    for _ in range(repeat):
        for speed in ("0", "-1"):
            out = subprocess.run([bench, f"--benchmark_filter=/{speed}/", "--benchmark_format=json"], check=True,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
            for b in json.loads(out)["benchmarks"]:
                best[speed] = max(best.get(speed, 0.0), b["instructions_per_s"])
    plain, live = best["0"], best["-1"]
    print(f"without live view: {plain / 1e6:.1f} M instructions/s; with it: {live / 1e6:.1f} M instructions/s")
    ratio = live / plain
    print(f"ratio live/plain: {ratio:.2f} (goal: at least {LIVE_VIEW_GOAL})")
    return ratio


def peak_kilobytes(command):
    """Peak resident size of command in KB, through GNU time; None without it.
    (A child forked from this Python process would report Python's own size.)"""
    gnu_time = shutil.which("time", path="/usr/bin:/bin")
    if gnu_time is None:
        return None
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run([gnu_time, "-f", "%M", "-o", report.name] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(report.read().split()[-1])


def assembler_speed(cli, work, lines, repeat):
    print(f"== Assembler speed: {lines} and {2 * lines} lines")
    results = {}
    for n in (lines, 2 * lines):
        kvl = os.path.join(work, f"asm{n}.kvl")
        with open(kvl, "w", newline="") as f:
            f.write(bench_sources.korvel_assembler_source(n))
        src = os.path.join(work, f"asm{n}.s")
        with open(src, "w") as f:
            f.write(bench_sources.ca65_source(n))
        ca65 = ["ca65", "-o", os.path.join(work, f"asm{n}.o"), src]
        korvel_timing, ca65_timing = timed_alternately([[cli, "asm", kvl], ca65], repeat=3 * repeat)
        cpu, wall, _ = korvel_timing
        results[("korvel", n)] = cpu
        print(f"korvel-cli asm: {n} lines in {cpu:.3f} s CPU ({wall:.3f} s wall): {rate(n, cpu) / 1e3:.0f} k lines/s")
        cpu, wall, _ = ca65_timing
        results[("ca65", n)] = cpu
        print(f"ca65:           {n} lines in {cpu:.3f} s CPU ({wall:.3f} s wall): {rate(n, cpu) / 1e3:.0f} k lines/s")
        if n == lines:
            results["korvel peak"] = peak_kilobytes([cli, "asm", kvl])
            results["ca65 peak"] = peak_kilobytes(ca65)
    ratio = results[("ca65", lines)] / results[("korvel", lines)]
    growth = results[("korvel", 2 * lines)] / results[("korvel", lines)]
    print(f"ratio korvel/ca65 at {lines} lines: {ratio:.2f} (goal: at least {ASSEMBLER_GOAL})")
    print(f"korvel time for {2 * lines} lines / {lines} lines: {growth:.2f} (goal: at most {GROWTH_GOAL})")
    korvel_peak, ca65_peak = results["korvel peak"], results["ca65 peak"]
    if korvel_peak is None or ca65_peak is None:
        print("peak memory: not measured (needs GNU time, the Debian package time)")
        memory_met = None
    else:
        memory_met = korvel_peak <= ca65_peak
        print(f"peak memory at {lines} lines: korvel-cli {korvel_peak} KB, ca65 {ca65_peak} KB "
              f"(goal: at most ca65's)")
    return ratio, growth, memory_met


def window_run_rate(bench, source, repeat):
    """Best instructions per CPU second of the execution thread (and per
    wall-clock second) from bench_thread_qt's BM_WindowRun."""
    env = dict(os.environ, KORVEL_WINDOW_RUN_SOURCE=source, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([bench, "--benchmark_filter=^BM_WindowRun/", f"--benchmark_repetitions={repeat}",
                          "--benchmark_format=json"], env=env, check=True, capture_output=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    if not runs or any("error_message" in b for b in runs):
        sys.exit(f"{bench}: BM_WindowRun failed: {runs}")
    return (max(b["instructions/cpu-s"] for b in runs), max(b["instructions/s"] for b in runs),
            int(runs[0]["instructions"]))


def window_speed(cli, bench, work, outer, repeat):
    print(f"== The window's run: port B in a tight loop, {outer} x 256 x 256 rounds")
    source, count = bench_sources.korvel_port_b_loop(outer)
    kvl = os.path.join(work, "portb.kvl")
    with open(kvl, "w") as f:
        f.write(source)
    ratios = []
    for loaded in (False, True):
        loader = None
        if loaded:
            # A second process keeping one core busy for the whole measurement.
            loader = subprocess.Popen([sys.executable, "-c", "while True: pass"])
            time.sleep(0.2)
        try:
            cpu, wall, out = timed([cli, "run", kvl], stdout=None, repeat=repeat)
            steps = int(re.search(rb"steps: (\d+)", out).group(1))
            if steps != count:
                sys.exit(f"korvel-cli ran {steps} instructions, the program gives {count}")
            cli_rate = rate(steps, cpu)
            thread_rate, thread_wall_rate, thread_steps = window_run_rate(bench, kvl, repeat)
            if thread_steps != count:
                sys.exit(f"the execution thread ran {thread_steps} instructions, the program gives {count}")
        finally:
            if loader:
                loader.kill()
                loader.wait()
        ratio = thread_rate / cli_rate
        ratios.append(ratio)
        when = "with a second process loading one core" if loaded else "quiet"
        print(f"{when}:")
        print(f"  korvel-cli run:   {cli_rate / 1e6:.1f} M instructions/s CPU ({rate(steps, wall) / 1e6:.1f} M/s wall)")
        print(f"  execution thread: {thread_rate / 1e6:.1f} M instructions/s CPU ({thread_wall_rate / 1e6:.1f} M/s wall)")
        print(f"  ratio thread/korvel-cli: {ratio:.2f} (goal: at least {WINDOW_GOAL})")
    return min(ratios)


MACHINE_GOAL = 2.5
ASSEMBLER_GOAL = 6.0
GROWTH_GOAL = 2.1
WINDOW_GOAL = 0.9
HISTORY_GOAL = 0.75
LIVE_VIEW_GOAL = 0.9


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("cli", help="path of korvel-cli")
    parser.add_argument("--bench", help="path of bench_thread_qt (the window's run); left out when not given")
    parser.add_argument("--live-view", help="path of bench_live_view_ui; left out when not given")
    parser.add_argument("--outer", type=int, default=255, help="outer rounds of the machine loop (1-255)")
    parser.add_argument("--lines", type=int, default=30000, help="lines of the assembler source")
    parser.add_argument("--window-outer", type=int, default=150, help="outer rounds of the port-B loop (1-255)")
    parser.add_argument("--repeat", type=int, default=5, help="runs per measurement (the best counts)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        machine = machine_speed(args.cli, work, args.outer, args.repeat)
        history = history_cost(args.cli, work, args.outer, args.repeat)
        assembler, growth, memory_met = assembler_speed(args.cli, work, args.lines, args.repeat)
        window = window_speed(args.cli, args.bench, work, args.window_outer, args.repeat) if args.bench else None
        live = live_view_cost(args.live_view, min(args.repeat, 3)) if args.live_view else None
    print("== Summary")
    verdict = lambda met: "met" if met else "NOT met"  # noqa: E731
    print(f"machine:   {machine:.2f} x sim65 (goal {MACHINE_GOAL}): {verdict(machine >= MACHINE_GOAL)}")
    print(f"assembler: {assembler:.2f} x ca65 (goal {ASSEMBLER_GOAL}): {verdict(assembler >= ASSEMBLER_GOAL)}; "
          f"60k/30k time {growth:.2f} (goal at most {GROWTH_GOAL}): {verdict(growth <= GROWTH_GOAL)}; "
          f"peak memory: {'not measured' if memory_met is None else verdict(memory_met)}")
    print(f"history:   {history:.2f} x the rate without it (goal {HISTORY_GOAL}): {verdict(history >= HISTORY_GOAL)}")
    if live is not None:
        print(f"live view: {live:.2f} x the window's rate without it (goal {LIVE_VIEW_GOAL}): "
              f"{verdict(live >= LIVE_VIEW_GOAL)}")
    if window is not None:
        print(f"window:    {window:.2f} x korvel-cli run, the lower of quiet and loaded (goal {WINDOW_GOAL}): "
              f"{verdict(window >= WINDOW_GOAL)}")


if __name__ == "__main__":
    main()
