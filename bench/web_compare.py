"""Instruction rate of the WebAssembly core under Node against the native
korvel-cli, on the counted loop of bench_sources (the same program the
speed comparison with sim65 runs).

Three figures, each the best of several runs, taken in turns (one run of
each command per round) so that a busy moment of the machine falls on all
of them:
- native korvel-cli run, and the WebAssembly korvel-cli (build-web/korvel-cli.js)
  under Node: CPU time (user + system) of the whole process minus that of the
  same command stopped after one instruction, so start-up and assembly (Node's
  start and the WebAssembly compile among them) are left out;
- the page's core (korvel-core.js, as the worker runs it, in slices of
  a million instructions), timed inside Node around the run alone.

Goal: the WebAssembly rates at least 50 percent of the native one.

usage: web_compare.py NATIVE_CLI WEB_CLI_JS CORE_JS [--outer N] [--repeat N]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_sources  # noqa: E402
from compare import timed  # noqa: E402


def steps_of(command, out, count):
    steps = int(re.search(rb"steps: (\d+)", out).group(1))
    if steps != count:
        sys.exit(f"{' '.join(command)} ran {steps} instructions, the loop shape gives {count}")


def core_run(core_js, kvl, count):
    """CPU seconds of the page core's run, timed inside Node."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_core_rate.mjs")
    out = subprocess.run(["node", script, core_js, kvl, "1000000"], check=True, capture_output=True, text=True).stdout
    steps, cpu = re.search(r"steps (\d+) cpu ([0-9.e-]+)", out).groups()
    if int(steps) != count:
        sys.exit(f"korvel-core ran {steps} instructions, the loop shape gives {count}")
    return float(cpu)


def measure(native, web, core_js, kvl, count, repeat):
    """Best CPU seconds of each command over repeat rounds, one run of each
    per round: (native run, native start-up, web run, web start-up, core run)."""
    commands = [[native, "run", kvl], [native, "run", kvl, "--max-steps", "1"],
                ["node", web, "run", kvl], ["node", web, "run", kvl, "--max-steps", "1"]]
    best = [float("inf")] * 5
    for _ in range(repeat):
        for i, command in enumerate(commands):
            cpu, _, out = timed(command, stdout=None, repeat=1)
            if i % 2 == 0:
                steps_of(command, out, count)
            best[i] = min(best[i], cpu)
        best[4] = min(best[4], core_run(core_js, kvl, count))
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("native")
    parser.add_argument("web")
    parser.add_argument("core")
    parser.add_argument("--outer", type=int, default=255, help="outer rounds of the loop (1-255)")
    parser.add_argument("--repeat", type=int, default=5, help="runs per measurement (the best counts)")
    args = parser.parse_args()

    source, count = bench_sources.korvel_loop(args.outer)
    with tempfile.TemporaryDirectory() as work:
        kvl = os.path.join(work, "loop.kvl")
        with open(kvl, "w") as f:
            f.write(source)
        print(f"== Counted loop: {count} instructions, best of {args.repeat} rounds")
        native_full, native_start, web_full, web_start, core_seconds = measure(
            args.native, args.web, args.core, kvl, count, args.repeat)
    native = count / max(native_full - native_start, 1e-9)
    web = count / max(web_full - web_start, 1e-9)
    core = count / core_seconds
    print(f"native korvel-cli:      {native / 1e6:7.1f} M instructions/s ({native_full:.3f} s CPU, {native_start:.3f} s of it start-up)")
    print(f"korvel-cli.js (Node):   {web / 1e6:7.1f} M instructions/s ({web_full:.3f} s CPU, {web_start:.3f} s of it start-up)")
    print(f"page core (Node):       {core / 1e6:7.1f} M instructions/s ({core_seconds:.3f} s CPU for the run)")
    print(f"ratio korvel-cli.js / native: {web / native:.2f} (goal: at least 0.5)")
    print(f"ratio page core / native:     {core / native:.2f} (goal: at least 0.5)")


if __name__ == "__main__":
    main()
