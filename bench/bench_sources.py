"""Generates the programs the speed comparison runs, and the exact
instruction counts of the machine loops.

Machine loop (both sides): a nested counted loop whose inner body increments
a byte in memory, decrements a register and branches back while it is not
zero. Assembler sources (both sides): blocks of ten lines with a label, a
comment, immediates, indexed operands, a forward reference to a data label
at the end, a forward and a backward relative branch and a forward call.
"""

KORVEL_LOOP = """\
* Speed loop: {outer} rounds of a 65536-round inner loop.
COUNTER\tEQU\t$0200
START\tLDA\tB,{outer}
OUTER\tLDA\tCD,0
INNER\tINC\t<COUNTER>\tmemory byte up
\tDEC\tCD\tregister down
\tBNE\tINNER
\tDBNZ\tB,OUTER
\tINT
\tEND
"""


def korvel_loop(outer):
    """Source and the number of instructions a run completes (INT excluded)."""
    assert 1 <= outer <= 255
    per_outer = 1 + 65536 * 3 + 1  # LDA CD; (INC, DEC, BNE) x 65536; DBNZ
    return KORVEL_LOOP.format(outer=outer), 1 + outer * per_outer


SIM65_LOOP = """\
; Speed loop: {outer} rounds of a 256 x 256 inner loop.
        .export _main
        .bss
counter: .res 1
count3:  .res 1
        .code
_main:  lda #{outer}
        sta count3
l3:     ldy #0
l2:     ldx #0
l1:     inc counter     ; memory byte up
        dex             ; register down
        bne l1
        dey
        bne l2
        dec count3
        bne l3
        lda #0
        tax
        rts
"""


def sim65_loop(outer):
    """Source, instructions of _main, and its cycles (no page crossings)."""
    assert 1 <= outer <= 255
    inner = 256 * 3                          # inc, dex, bne
    per_l2 = 1 + inner + 2                   # ldx; inner; dey, bne
    per_l3 = 1 + 256 * per_l2 + 2            # ldy; l2 x 256; dec, bne
    instructions = 2 + outer * per_l3 + 3    # lda, sta; l3 x outer; lda, tax, rts
    l1_cycles = 256 * (6 + 2) + 255 * 3 + 2   # inc abs, dex, bne taken / not taken
    l2_cycles = 256 * (2 + l1_cycles + 2) + 255 * 3 + 2
    l3_cycles = 2 + l2_cycles + 6             # ldy, dec abs
    cycles = 2 + 4 + outer * l3_cycles + (outer - 1) * 3 + 2 + 2 + 2 + 6
    return SIM65_LOOP.format(outer=outer), instructions, cycles


def korvel_assembler_source(lines):
    assert lines % 10 == 0
    out = ["START\tNOP\tthe program starts here"]
    blocks = lines // 10 - 1
    for b in range(1, blocks + 1):
        out += [
            f"B{b:05}\tLDA\tA,${b % 256:02X}\tblock {b}",
            "\tSTA\tA,<DATA+1>",
            "\tADD\tA,<SK+3>",
            f"\tLDA\tAB,B{b + 1:05}",
            "\tCMP\tA,B",
            f"\tBNE\tB{b + 1:05}",
            f"\tJSR\tB{b + 2:05}",
            "\tMOV\tC,A",
            "\tINC\t<SK+1>+1",
            f"\tDBNZ\tD,B{b:05}",
        ]
    out += [f"B{blocks + 1:05}\tNOP", f"B{blocks + 2:05}\tNOP", "DATA\tRMB\t16",
            "\tNOP", "\tNOP", "\tNOP", "\tNOP", "\tINT"]
    out.append("\tEND")
    assert len(out) == lines, len(out)
    return "\r\n".join(out) + "\r\n"


def ca65_source(lines):
    assert lines % 10 == 0
    out = ["start:  nop             ; the program starts here"]
    blocks = lines // 10 - 1
    for b in range(1, blocks + 1):
        out += [
            f"b{b:05}: lda #${b % 256:02X}         ; block {b}",
            "        sta data+1",
            "        adc $03,x",
            f"        ldx #<b{b + 1:05}",
            "        dey",
            f"        bne b{b + 1:05}",
            f"        jsr b{b + 2:05}",
            "        tax",
            "        inc $01,x",
            f"        bne b{b:05}",
        ]
    out += [f"b{blocks + 1:05}: nop", f"b{blocks + 2:05}: nop", "data:   .res 16",
            "        nop", "        nop", "        nop", "        nop", "        brk"]
    out.append("        .end")
    assert len(out) == lines, len(out)
    return "\n".join(out) + "\n"


KORVEL_PORT_B_LOOP = """\
* Port B in a tight loop: {outer} x 256 x 256 rounds.
START\tLDA\tA,$FF
\tSTA\tA,$8084
\tLDA\tD,{outer}
OUTER\tLDA\tB,0
MIDDLE\tLDA\tC,0
INNER\tSTA\tA,$8083
\tINC\tA
\tDBNZ\tC,INNER
\tDBNZ\tB,MIDDLE
\tDBNZ\tD,OUTER
\tINT
\tEND
"""


def korvel_port_b_loop(outer):
    """A program writing port B in a tight loop, and the instructions a run
    completes (INT excluded)."""
    assert 1 <= outer <= 255
    per_middle = 1 + 256 * 3 + 1           # LDA C; (STA, INC, DBNZ) x 256; DBNZ B
    per_outer = 1 + 256 * per_middle + 1   # LDA B; middle x 256; DBNZ D
    return KORVEL_PORT_B_LOOP.format(outer=outer), 3 + outer * per_outer
