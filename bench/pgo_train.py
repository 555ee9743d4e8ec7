"""Training run for the profile-guided build of bench/compare.sh: runs an
instrumented korvel-cli on a short machine loop, every example program and a
generated assembler source, so the profile covers the executor, the
assembler and the command line tool."""

import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_sources  # noqa: E402


def main():
    cli = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with tempfile.TemporaryDirectory() as work:
        loop = os.path.join(work, "loop.kvl")
        with open(loop, "w") as f:
            f.write(bench_sources.korvel_loop(20)[0])
        source = os.path.join(work, "asm.kvl")
        with open(source, "w") as f:
            f.write(bench_sources.korvel_assembler_source(3000))
        runs = [[cli, "run", loop], [cli, "asm", source]]
        runs += [[cli, "run", p] for p in sorted(glob.glob(os.path.join(root, "examples", "*.kvl")))]
        for command in runs:
            # An example that stops with an error still trains its paths.
            subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60, check=False)


if __name__ == "__main__":
    main()
