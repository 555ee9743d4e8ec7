#!/usr/bin/env python3
"""korvel-cli similar over a class of generated submissions.

    bench/similar_bench.py KORVEL_CLI [--count 2000] [--repeat 3]

Makes COUNT submissions in a temporary folder: a few dozen independent
"solutions" of 30 to 60 lines, each handed on to several students who
disguise their copy (labels renamed, comments and numbers rewritten, NOPs
added), and times `korvel-cli similar FOLDER --csv`. Goal: 2,000 submissions
in under a minute; prints the best time of the runs and the peak memory.
"""

import argparse
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

MNEMONICS = [("LDA", "A,{n}"), ("LDA", "B,{n}"), ("ADD", "A,B"), ("SUB", "A,{n}"), ("MOV", "C,A"),
             ("STA", "A,<${a:04X}>"), ("INC", "B"), ("DEC", "C"), ("LSR", "A"), ("ROL", "B"),
             ("CMP", "A,{n}"), ("AND", "A,{n}"), ("PSH", "A"), ("PUL", "B"), ("CLR", "D")]


def solution(rng):
    lines = ["START\tLDA\tA,$FF", "\tSTA\tA,<$8084>"]
    labels = []
    for i in range(rng.randint(30, 60)):
        mnemonic, operand = rng.choice(MNEMONICS)
        operand = operand.format(n=rng.randint(0, 255), a=rng.randint(0x100, 0x7FF))
        label = ""
        if rng.random() < 0.15:
            label = f"L{i}"
            labels.append(label)
        lines.append(f"{label}\t{mnemonic}\t{operand}\tstep {i}")
        if labels and rng.random() < 0.1:
            lines.append(f"\tBNE\t{rng.choice(labels)}")
    lines += ["\tINT", "\tEND"]
    return lines


def disguise(lines, rng):
    out = []
    suffix = rng.randint(0, 999)
    for line in lines:
        label, _, rest = line.partition("\t")
        if label and label != "START":
            label = f"X{suffix}{label}"
        rest = rest.replace("\tstep", "\tmy step")
        for word in rest.split("\t")[1:2]:
            if word.startswith("L") and word[1:].isdigit():
                rest = rest.replace(word, f"X{suffix}{word}")
        out.append(label + "\t" + rest)
        if rng.random() < 0.05:
            out.append("\tNOP")
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    rng = random.Random(4)
    with tempfile.TemporaryDirectory() as folder:
        originals = [solution(rng) for _ in range(max(1, args.count // 8))]
        for i in range(args.count):
            source = originals[i % len(originals)]
            if i >= len(originals):
                source = disguise(source, rng)
            with open(os.path.join(folder, f"s{i:05d}.kvl"), "w") as f:
                f.write("\n".join(source) + "\n")
        best = None
        for _ in range(args.repeat):
            start = time.perf_counter()
            result = subprocess.run([args.cli, "similar", folder, "--csv", os.path.join(folder, "pairs.csv")],
                                    capture_output=True, text=True)
            elapsed = time.perf_counter() - start
            if result.returncode != 0:
                sys.exit(result.stderr)
            best = elapsed if best is None else min(best, elapsed)
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
        print(f"similar: {args.count} submissions in {best:.2f} s (best of {args.repeat}), peak {peak:.0f} MB")
        print(f"goal: under 60 s: {'met' if best < 60 else 'NOT met'}")


if __name__ == "__main__":
    main()
