"""The WebAssembly korvel-cli under Node against the native korvel-cli: the
same arguments must give the same standard output, standard error and exit
code, byte for byte.

Programs: every example, every golden assembler source, and a few hundred
generated ones. A generated program is one of those sources with random
edits (lines dropped, repeated, swapped, taken from another source, numbers
and operands changed, characters outside ASCII added), so it keeps the
shape of real code while reaching errors, endless loops, bad instructions
and odd corners of the assembler. Each program runs through `asm` and
through `run` with random switches, breakpoints, targets, dumps and step
limits taken from its own listing.

usage: test_identity.py NATIVE_CLI WEB_CLI_JS [--programs N] [--seed S]
"""

import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def sources():
    """(name, bytes) of the examples and the golden assembler sources."""
    found = []
    for folder in ("examples", os.path.join("tests", "golden")):
        path = os.path.join(ROOT, folder)
        for name in sorted(os.listdir(path)):
            if name.endswith(".kvl"):
                with open(os.path.join(path, name), "rb") as f:
                    found.append((f"{folder}/{name}", f.read()))
    return found


NUMBER = re.compile(rb"\$[0-9A-Fa-f]+|%[01]+|\b[0-9]+\b")
# Text a line may gain: Turkish letters in both encodings, a character
# Windows-1254 lacks, stray bytes.
EXTRAS = ["ş".encode(), "İ".encode("cp1254"), "ğ".encode("cp1254"), "€".encode(), "✓".encode(), b"\xff", b"\t", b" ", b","]


def random_number(rng):
    kind = rng.randrange(4)
    if kind == 0:
        return b"$%X" % rng.choice([0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8080, 0x8083, 0x8084, 0xFFFF, rng.randrange(0x10000)])
    if kind == 1:
        return b"%" + bin(rng.randrange(256))[2:].encode()
    if kind == 2:
        return str(rng.randrange(300)).encode()
    return str(rng.randrange(70000)).encode()


def mutate(rng, text, pool):
    """A random edit of one source; pool holds lines of every source."""
    lines = re.split(rb"\r\n|\n|\r", text)
    for _ in range(rng.randrange(1, 6)):
        if not lines:
            lines = [rng.choice(pool)]
        i = rng.randrange(len(lines))
        edit = rng.randrange(9)
        if edit == 0:
            del lines[i]
        elif edit == 1:
            lines.insert(i, lines[i])
        elif edit == 2:
            j = rng.randrange(len(lines))
            lines[i], lines[j] = lines[j], lines[i]
        elif edit == 3:
            lines.insert(i, rng.choice(pool))
        elif edit in (4, 5):
            numbers = list(NUMBER.finditer(lines[i]))
            if numbers:
                m = rng.choice(numbers)
                lines[i] = lines[i][: m.start()] + random_number(rng) + lines[i][m.end():]
        elif edit == 6:
            cut = rng.randrange(len(lines[i]) + 1)
            lines[i] = lines[i][:cut] + rng.choice(EXTRAS) + lines[i][cut:]
        elif edit == 7:
            fields = lines[i].split(b"\t")
            if len(fields) > 2:
                fields[2] = rng.choice([b"A", b"B", b"AB", b"CD", b"<YG>", b"A,B", b"<SK+2>", b"(YG)+", b"A,<$8080>"])
                lines[i] = b"\t".join(fields)
        else:
            lines[i] = lines[i].lower() if rng.randrange(2) else lines[i].upper()
    ending = rng.choice([b"\r\n", b"\n", b"\r"])
    return ending.join(lines) + (ending if rng.randrange(3) else b"")


def listing_addresses(listing):
    addresses = []
    for line in listing.splitlines():
        m = re.match(rb"([0-9A-F]{4})  ", line)
        if m:
            addresses.append(m.group(1).decode())
    return addresses


def run_arguments(rng, addresses):
    """Random options for `run`, built from the program's own addresses."""
    args = ["--max-steps", str(rng.choice([1, 2, 5, 17, 100, 1000, 20000]))]
    if rng.randrange(2):
        args += ["--switches", "%02X" % rng.randrange(256)]
    for _ in range(rng.randrange(3)):
        address = rng.choice(addresses) if addresses and rng.randrange(4) else "%04X" % rng.randrange(0x10000)
        args += ["--break", address]
    if addresses and rng.randrange(2):
        args += ["--until", rng.choice(addresses)]
    for _ in range(rng.randrange(3)):
        args += ["--dump", "%04X:%d" % (rng.choice([0, 0x200, 0x7FF8, 0x8080, 0xA000, 0xFFF8, rng.randrange(0x10000)]),
                                         rng.choice([1, 8, 16, 300]))]
    rng.shuffle(pairs := [args[i:i + 2] for i in range(0, len(args), 2)])
    return [item for pair in pairs for item in pair]


# Argument lists that are wrong or unusual, checked on one program.
def argument_cases(file):
    return [
        [], ["--help"], ["asm"], ["run"], ["bogus", file], ["asm", file, file], ["asm", file, "--switches", "1"],
        ["run", file, "--switches"], ["run", file, "--switches", "123"], ["run", file, "--switches", "g"],
        ["run", file, "--max-steps", "0"], ["run", file, "--max-steps", "18446744073709551616"],
        ["run", file, "--max-steps", "5", "--max-steps", "6"], ["run", file, "--dump", "10000:1"],
        ["run", file, "--dump", "0:65537"], ["run", file, "--dump", "0:65536", "--max-steps", "3"],
        ["run", file, "--until", "1", "--until", "2"], ["run", file, "--frobnicate"], ["run", "--", file],
        ["run", os.path.join(os.path.dirname(file), "missing.kvl")], ["asm", os.path.dirname(file)],
    ]


class Checker:
    def __init__(self, native, web):
        self.native = native
        self.web = web
        self.passed = 0
        self.failed = 0
        self.lock = threading.Lock()

    def both(self, args):
        native = subprocess.run([self.native, *args], capture_output=True, timeout=120)
        web = subprocess.run(["node", self.web, *args], capture_output=True, timeout=120)
        return native, web

    def compare(self, label, args):
        native, web = self.both(args)
        same = (native.stdout, native.stderr, native.returncode) == (web.stdout, web.stderr, web.returncode)
        with self.lock:
            self.record(label, args, native, web, same)
        return native

    def record(self, label, args, native, web, same):
        if same:
            self.passed += 1
        else:
            self.failed += 1
            print(f"DIFFERENT {label}: {' '.join(args)}")
            for name, a, b in (("stdout", native.stdout, web.stdout), ("stderr", native.stderr, web.stderr)):
                if a != b:
                    print(f"  {name} native: {a[:400]!r}\n  {name} web:    {b[:400]!r}")
            if native.returncode != web.returncode:
                print(f"  exit native {native.returncode}, web {web.returncode}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("native")
    parser.add_argument("web")
    parser.add_argument("--programs", type=int, default=300, help="generated programs (default 300)")
    parser.add_argument("--seed", type=int, default=1301)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()

    rng = random.Random(options.seed)
    originals = sources()
    pool = [line for _, text in originals for line in re.split(rb"\r\n|\n|\r", text) if line.strip()]
    checker = Checker(options.native, options.web)

    with tempfile.TemporaryDirectory() as work:
        programs = list(originals)
        for n in range(options.programs):
            name, text = rng.choice(originals)
            programs.append((f"generated {n} from {name}", mutate(rng, text, pool)))

        def check(index_program):
            index, (label, text) = index_program
            local = random.Random(options.seed * 7919 + index)
            path = os.path.join(work, f"p{index}.kvl")
            with open(path, "wb") as f:
                f.write(text)
            listing = checker.compare(label, ["asm", path]).stdout
            addresses = listing_addresses(listing)
            for _ in range(2):
                checker.compare(label, ["run", path, *run_arguments(local, addresses)])

        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool_runner:
            list(pool_runner.map(check, enumerate(programs)))

        sample = os.path.join(work, "p0.kvl")
        for args in argument_cases(sample):
            checker.compare("arguments", args)

    print(f"identity: {len(programs)} programs ({options.programs} generated)")
    print(f"{checker.passed} passed, {checker.failed} failed")
    return 1 if checker.failed else 0


if __name__ == "__main__":
    sys.exit(main())
