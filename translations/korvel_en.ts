<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>InstructionReference</name>
    <message>
        <source>Instruction List</source>
        <translation>Instruction List</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Arithmetic</source>
        <translation>Arithmetic</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>The Korvel machine</source>
        <translation>The Korvel machine</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Operands</source>
        <translation>Operands</translation>
    </message>
    <message>
        <source>Opcodes</source>
        <translation>Opcodes</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Addressing modes</source>
        <translation>Addressing modes</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Written as</source>
        <translation>Written as</translation>
    </message>
    <message>
        <source>Bytes after the postbyte</source>
        <translation>Bytes after the postbyte</translation>
    </message>
    <message>
        <source>immediate</source>
        <translation>immediate</translation>
    </message>
    <message>
        <source>direct</source>
        <translation>direct</translation>
    </message>
    <message>
        <source>register indirect</source>
        <translation>register indirect</translation>
    </message>
    <message>
        <source>index relative</source>
        <translation>index relative</translation>
    </message>
    <message>
        <source>incremental index relative</source>
        <translation>incremental index relative</translation>
    </message>
    <message>
        <source>decremental index relative</source>
        <translation>decremental index relative</translation>
    </message>
    <message>
        <source>register and index relative</source>
        <translation>register and index relative</translation>
    </message>
    <message>
        <source>stack relative</source>
        <translation>stack relative</translation>
    </message>
    <message>
        <source>1 or 2 (the value)</source>
        <translation>1 or 2 (the value)</translation>
    </message>
    <message>
        <source>Operand notation</source>
        <translation>Operand notation</translation>
    </message>
    <message>
        <source>r8 = A, B, C, D or DK; reg = any register; acc = A or B; flag = S, N, E or T; flag5 = E, Y, N, S or T; n = a bit number 0-7; imm = a value; mem = a memory operand in angle brackets; addr = an address, plain or in angle brackets; target = a branch target; val = a value known in the first pass.</source>
        <translation>r8 = A, B, C, D or DK; reg = any register; acc = A or B; flag = S, N, E or T; flag5 = E, Y, N, S or T; n = a bit number 0-7; imm = a value; mem = a memory operand in angle brackets; addr = an address, plain or in angle brackets; target = a branch target; val = a value known in the first pass.</translation>
    </message>
    <message>
        <source>Korvel instruction set</source>
        <translation>Korvel instruction set</translation>
    </message>
    <message>
        <source>Attention: Program begins with START label</source>
        <translation>Attention: Program begins with START label</translation>
    </message>
    <message>
        <source>Directives</source>
        <translation>Directives</translation>
    </message>
    <message>
        <source>Cannot save file "%1". %2</source>
        <translation>Cannot save file "%1". %2</translation>
    </message>
    <message>
        <source>Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative branches, $C0-$C7 the control instructions.</source>
        <translation>Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative branches, $C0-$C7 the control instructions.</translation>
    </message>
    <message>
        <source>Sets the address of the next line.</source>
        <translation>Sets the address of the next line.</translation>
    </message>
    <message>
        <source>Gives the line's label the value of the operand.</source>
        <translation>Gives the line's label the value of the operand.</translation>
    </message>
    <message>
        <source>Reserves that many bytes without writing them.</source>
        <translation>Reserves that many bytes without writing them.</translation>
    </message>
    <message>
        <source>Stores one byte per value.</source>
        <translation>Stores one byte per value.</translation>
    </message>
    <message>
        <source>Ends the source; later lines are not read.</source>
        <translation>Ends the source; later lines are not read.</translation>
    </message>
    <message>
        <source>Copies the second register into the first.</source>
        <translation>Copies the second register into the first.</translation>
    </message>
    <message>
        <source>Loads a register from a value or memory.</source>
        <translation>Loads a register from a value or memory.</translation>
    </message>
    <message>
        <source>Stores a register, or an immediate byte, into memory.</source>
        <translation>Stores a register, or an immediate byte, into memory.</translation>
    </message>
    <message>
        <source>Exchanges two registers.</source>
        <translation>Exchanges two registers.</translation>
    </message>
    <message>
        <source>Exchanges the two halves of an 8-bit register.</source>
        <translation>Exchanges the two halves of an 8-bit register.</translation>
    </message>
    <message>
        <source>Adds the second operand to the first.</source>
        <translation>Adds the second operand to the first.</translation>
    </message>
    <message>
        <source>Adds the second operand and the carry to the first.</source>
        <translation>Adds the second operand and the carry to the first.</translation>
    </message>
    <message>
        <source>Subtracts the second operand from the first.</source>
        <translation>Subtracts the second operand from the first.</translation>
    </message>
    <message>
        <source>Subtracts the second operand and the borrow from the first.</source>
        <translation>Subtracts the second operand and the borrow from the first.</translation>
    </message>
    <message>
        <source>Multiplies A by an 8-bit value into AB.</source>
        <translation>Multiplies A by an 8-bit value into AB.</translation>
    </message>
    <message>
        <source>Divides AB by an 8-bit value: quotient in AB, remainder in C.</source>
        <translation>Divides AB by an 8-bit value: quotient in AB, remainder in C.</translation>
    </message>
    <message>
        <source>Bitwise and into an accumulator.</source>
        <translation>Bitwise and into an accumulator.</translation>
    </message>
    <message>
        <source>Bitwise or into an accumulator.</source>
        <translation>Bitwise or into an accumulator.</translation>
    </message>
    <message>
        <source>Bitwise exclusive or into an accumulator.</source>
        <translation>Bitwise exclusive or into an accumulator.</translation>
    </message>
    <message>
        <source>Clears a bit, a flag, an 8-bit register or a memory byte (the last two set S, clear E Y N T).</source>
        <translation>Clears a bit, a flag, an 8-bit register or a memory byte (the last two set S, clear E Y N T).</translation>
    </message>
    <message>
        <source>Sets a bit or a flag (no other flag changes).</source>
        <translation>Sets a bit or a flag (no other flag changes).</translation>
    </message>
    <message>
        <source>Adds one.</source>
        <translation>Adds one.</translation>
    </message>
    <message>
        <source>Subtracts one.</source>
        <translation>Subtracts one.</translation>
    </message>
    <message>
        <source>Inverts every bit.</source>
        <translation>Inverts every bit.</translation>
    </message>
    <message>
        <source>Negates (two's complement).</source>
        <translation>Negates (two's complement).</translation>
    </message>
    <message>
        <source>Adjusts an accumulator to packed decimal after an addition.</source>
        <translation>Adjusts an accumulator to packed decimal after an addition.</translation>
    </message>
    <message>
        <source>Pushes an accumulator onto the stack.</source>
        <translation>Pushes an accumulator onto the stack.</translation>
    </message>
    <message>
        <source>Pulls an accumulator from the stack.</source>
        <translation>Pulls an accumulator from the stack.</translation>
    </message>
    <message>
        <source>Enables interrupts (clears K).</source>
        <translation>Enables interrupts (clears K).</translation>
    </message>
    <message>
        <source>Disables interrupts (sets K).</source>
        <translation>Disables interrupts (sets K).</translation>
    </message>
    <message>
        <source>Does nothing.</source>
        <translation>Does nothing.</translation>
    </message>
    <message>
        <source>Shifts left; bit 7 goes to E.</source>
        <translation>Shifts left; bit 7 goes to E.</translation>
    </message>
    <message>
        <source>Shifts right; bit 0 goes to E.</source>
        <translation>Shifts right; bit 0 goes to E.</translation>
    </message>
    <message>
        <source>Shifts right keeping the sign; bit 0 goes to E.</source>
        <translation>Shifts right keeping the sign; bit 0 goes to E.</translation>
    </message>
    <message>
        <source>Rotates left through E.</source>
        <translation>Rotates left through E.</translation>
    </message>
    <message>
        <source>Rotates right through E.</source>
        <translation>Rotates right through E.</translation>
    </message>
    <message>
        <source>Compares by subtraction without storing the result.</source>
        <translation>Compares by subtraction without storing the result.</translation>
    </message>
    <message>
        <source>Tests bits by a bitwise and without storing the result.</source>
        <translation>Tests bits by a bitwise and without storing the result.</translation>
    </message>
    <message>
        <source>Branches always.</source>
        <translation>Branches always.</translation>
    </message>
    <message>
        <source>Jumps to an address.</source>
        <translation>Jumps to an address.</translation>
    </message>
    <message>
        <source>Jumps to an address when the flag is 1.</source>
        <translation>Jumps to an address when the flag is 1.</translation>
    </message>
    <message>
        <source>Branches when S = 1 (equal).</source>
        <translation>Branches when S = 1 (equal).</translation>
    </message>
    <message>
        <source>Branches when S = 0 (not equal).</source>
        <translation>Branches when S = 0 (not equal).</translation>
    </message>
    <message>
        <source>Branches when greater (signed): S = 0 and N = T.</source>
        <translation>Branches when greater (signed): S = 0 and N = T.</translation>
    </message>
    <message>
        <source>Branches when greater or equal (signed): N = T.</source>
        <translation>Branches when greater or equal (signed): N = T.</translation>
    </message>
    <message>
        <source>Branches when less (signed): N differs from T.</source>
        <translation>Branches when less (signed): N differs from T.</translation>
    </message>
    <message>
        <source>Branches when higher (unsigned): E = 0 and S = 0.</source>
        <translation>Branches when higher (unsigned): E = 0 and S = 0.</translation>
    </message>
    <message>
        <source>Branches when higher or equal (unsigned): E = 0.</source>
        <translation>Branches when higher or equal (unsigned): E = 0.</translation>
    </message>
    <message>
        <source>Branches when lower (unsigned): E = 1.</source>
        <translation>Branches when lower (unsigned): E = 1.</translation>
    </message>
    <message>
        <source>Branches on overflow: T = 1.</source>
        <translation>Branches on overflow: T = 1.</translation>
    </message>
    <message>
        <source>Branches on carry: E = 1.</source>
        <translation>Branches on carry: E = 1.</translation>
    </message>
    <message>
        <source>Branches on half carry: Y = 1.</source>
        <translation>Branches on half carry: Y = 1.</translation>
    </message>
    <message>
        <source>Branches on no overflow: T = 0.</source>
        <translation>Branches on no overflow: T = 0.</translation>
    </message>
    <message>
        <source>Branches on no carry: E = 0.</source>
        <translation>Branches on no carry: E = 0.</translation>
    </message>
    <message>
        <source>Branches on no half carry: Y = 0.</source>
        <translation>Branches on no half carry: Y = 0.</translation>
    </message>
    <message>
        <source>Calls a subroutine at a relative target.</source>
        <translation>Calls a subroutine at a relative target.</translation>
    </message>
    <message>
        <source>Calls a subroutine at an address.</source>
        <translation>Calls a subroutine at an address.</translation>
    </message>
    <message>
        <source>Calls a subroutine at a relative target when the flag is 1.</source>
        <translation>Calls a subroutine at a relative target when the flag is 1.</translation>
    </message>
    <message>
        <source>Calls a subroutine at an address when the flag is 1.</source>
        <translation>Calls a subroutine at an address when the flag is 1.</translation>
    </message>
    <message>
        <source>Decrements and branches unless the result is zero.</source>
        <translation>Decrements and branches unless the result is zero.</translation>
    </message>
    <message>
        <source>Saves the registers on the stack and jumps through the vector at $FFFA.</source>
        <translation>Saves the registers on the stack and jumps through the vector at $FFFA.</translation>
    </message>
    <message>
        <source>Returns from a subroutine.</source>
        <translation>Returns from a subroutine.</translation>
    </message>
    <message>
        <source>Returns from an interrupt, restoring the registers.</source>
        <translation>Returns from an interrupt, restoring the registers.</translation>
    </message>
    <message>
        <source>values separated by commas</source>
        <translation>values separated by commas</translation>
    </message>
    <message>
        <source>reg, imm or mem</source>
        <translation>reg, imm or mem</translation>
    </message>
    <message>
        <source>reg, mem or addr; imm, addr</source>
        <translation>reg, mem or addr; imm, addr</translation>
    </message>
    <message>
        <source>acc or AB, imm, reg or mem</source>
        <translation>acc or AB, imm, reg or mem</translation>
    </message>
    <message>
        <source>acc, imm, reg or mem</source>
        <translation>acc, imm, reg or mem</translation>
    </message>
    <message>
        <source>A, imm, reg or mem</source>
        <translation>A, imm, reg or mem</translation>
    </message>
    <message>
        <source>AB, imm, r8 or mem</source>
        <translation>AB, imm, r8 or mem</translation>
    </message>
    <message>
        <source>n, r8 or mem; flag5; r8; mem</source>
        <translation>n, r8 or mem; flag5; r8; mem</translation>
    </message>
    <message>
        <source>n, r8 or mem; flag5</source>
        <translation>n, r8 or mem; flag5</translation>
    </message>
    <message>
        <source>reg or mem</source>
        <translation>reg or mem</translation>
    </message>
    <message>
        <source>r8 or mem</source>
        <translation>r8 or mem</translation>
    </message>
    <message>
        <source>reg, imm, reg or mem</source>
        <translation>reg, imm, reg or mem</translation>
    </message>
    <message>
        <source>r8, imm, r8 or mem</source>
        <translation>r8, imm, r8 or mem</translation>
    </message>
    <message>
        <source>r8 other than DK, or an address in angle brackets; target</source>
        <translation>r8 other than DK, or an address in angle brackets; target</translation>
    </message>
</context>
<context>
    <name>korvel::AboutBox</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Korvel Simulation Package</source>
        <translation>Korvel Simulation Package</translation>
    </message>
    <message>
        <source>Please report errors to your course instructor.</source>
        <translation>Please report errors to your course instructor.</translation>
    </message>
    <message>
        <source>Code begins with START label.</source>
        <translation>Code begins with START label.</translation>
    </message>
    <message>
        <source>Version %1, the Korvel developers, 2024</source>
        <translation>Version %1, the Korvel developers, 2024</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Korvel icon</source>
        <translation>Korvel icon</translation>
    </message>
    <message>
        <source>About Korvel</source>
        <translation>About Korvel</translation>
    </message>
</context>
<context>
    <name>korvel::BoundedFile</name>
    <message>
        <source>It is a folder</source>
        <translation>It is a folder</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>It is larger than %1 MB</source>
        <translation>It is larger than %1 MB</translation>
    </message>
</context>
<context>
    <name>korvel::CellGrid</name>
    <message>
        <source>was %1</source>
        <translation>was %1</translation>
    </message>
</context>
<context>
    <name>korvel::EditorFileWatch</name>
    <message>
        <source>The file "%1" was deleted or moved by another program.</source>
        <translation>The file "%1" was deleted or moved by another program.</translation>
    </message>
    <message>
        <source>The editor keeps its text. Save it to write the file again.</source>
        <translation>The editor keeps its text. Save it to write the file again.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The file "%1" was changed by another program.</source>
        <translation>The file "%1" was changed by another program.</translation>
    </message>
    <message>
        <source>Reload it? If you keep the editor's text instead, saving it replaces the file's new version.</source>
        <translation>Reload it? If you keep the editor's text instead, saving it replaces the file's new version.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Keep the editor's text</source>
        <translation>Keep the editor's text</translation>
    </message>
    <message>
        <source>The file "%1" was changed by another program, and the editor holds changes that are not saved.</source>
        <translation>The file "%1" was changed by another program, and the editor holds changes that are not saved.</translation>
    </message>
    <message>
        <source>Reload discards your changes. Keep leaves your text in the editor; saving it replaces the file's new version. Save as writes your text to another file and leaves the changed file as it is.</source>
        <translation>Reload discards your changes. Keep leaves your text in the editor; saving it replaces the file's new version. Save as writes your text to another file and leaves the changed file as it is.</translation>
    </message>
    <message>
        <source>Reload and discard my changes</source>
        <translation>Reload and discard my changes</translation>
    </message>
    <message>
        <source>Save my text as...</source>
        <translation>Save my text as...</translation>
    </message>
    <message>
        <source>Keep my text</source>
        <translation>Keep my text</translation>
    </message>
</context>
<context>
    <name>korvel::EditorRecovery</name>
    <message>
        <source>Unsaved text cannot be kept for recovery in "%1". %2</source>
        <translation>Unsaved text cannot be kept for recovery in "%1". %2</translation>
    </message>
</context>
<context>
    <name>korvel::EditorWindow</name>
    <message>
        <source>Korvel Editor</source>
        <translation>Korvel Editor</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Select all</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Compilation errors</source>
        <translation>&amp;Compilation errors</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Should changes be saved?</source>
        <translation>Should changes be saved?</translation>
    </message>
    <message>
        <source>Example Kvl Files (*.kvl)</source>
        <translation>Example Kvl Files (*.kvl)</translation>
    </message>
    <message>
        <source>The text holds characters that the Turkish code page (Windows-1254) of "%1" cannot hold. They would be saved as "?".

Save anyway?</source>
        <translation>The text holds characters that the Turkish code page (Windows-1254) of "%1" cannot hold. They would be saved as "?".

Save anyway?</translation>
    </message>
    <message>
        <source>Cannot open file "%1". %2</source>
        <translation>Cannot open file "%1". %2</translation>
    </message>
    <message>
        <source>Cannot read file "%1". %2</source>
        <translation>Cannot read file "%1". %2</translation>
    </message>
    <message>
        <source>Cannot save file "%1". %2</source>
        <translation>Cannot save file "%1". %2</translation>
    </message>
    <message>
        <source>Korvel Editor - %1</source>
        <translation>Korvel Editor - %1</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Korvel ended before a new text was saved. A copy of the text from %1 was kept.</source>
        <translation>Korvel ended before a new text was saved. A copy of the text from %1 was kept.</translation>
    </message>
    <message>
        <source>Korvel ended before the changes to "%1" were saved. A copy of the text from %2 was kept.</source>
        <translation>Korvel ended before the changes to "%1" were saved. A copy of the text from %2 was kept.</translation>
    </message>
    <message>
        <source>Recover it into the editor, or discard the copy?</source>
        <translation>Recover it into the editor, or discard the copy?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Instruction Set</source>
        <translation>&amp;Instruction Set</translation>
    </message>
</context>
<context>
    <name>korvel::ErrorList</name>
    <message>
        <source>No errors.</source>
        <translation>No errors.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Compilation errors</source>
        <translation>Compilation errors</translation>
    </message>
</context>
<context>
    <name>korvel::InstructionSetWindow</name>
    <message>
        <source>Instruction set</source>
        <translation>Instruction set</translation>
    </message>
    <message>
        <source>Attention: Program begins with START label</source>
        <translation>Attention: Program begins with START label</translation>
    </message>
    <message>
        <source>Directives:</source>
        <translation>Directives:</translation>
    </message>
    <message>
        <source>ORG: Determine address</source>
        <translation>ORG: Determine address</translation>
    </message>
    <message>
        <source>EQU: Assign value</source>
        <translation>EQU: Assign value</translation>
    </message>
    <message>
        <source>RMB: Place</source>
        <translation>RMB: Place</translation>
    </message>
    <message>
        <source>DAT: Data array</source>
        <translation>DAT: Data array</translation>
    </message>
    <message>
        <source>END: End of program</source>
        <translation>END: End of program</translation>
    </message>
    <message>
        <source>Instruction set:</source>
        <translation>Instruction set:</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Arithmetic</source>
        <translation>Arithmetic</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Instruction List</source>
        <translation>Instruction List</translation>
    </message>
    <message>
        <source>Directives</source>
        <translation>Directives</translation>
    </message>
    <message>
        <source>Instruction groups</source>
        <translation>Instruction groups</translation>
    </message>
    <message>
        <source>Instruction list</source>
        <translation>Instruction list</translation>
    </message>
</context>
<context>
    <name>korvel::ListingView</name>
    <message>
        <source>No current line.</source>
        <translation>No current line.</translation>
    </message>
    <message>
        <source>Current line %1.</source>
        <translation>Current line %1.</translation>
    </message>
    <message>
        <source>No breakpoints.</source>
        <translation>No breakpoints.</translation>
    </message>
    <message>
        <source>Breakpoints on lines %1.</source>
        <translation>Breakpoints on lines %1.</translation>
    </message>
</context>
<context>
    <name>korvel::MemoryPane</name>
    <message>
        <source>address %1</source>
        <translation>address %1</translation>
    </message>
    <message>
        <source>address %1, content %2, ASCII %3</source>
        <translation>address %1, content %2, ASCII %3</translation>
    </message>
    <message>
        <source>address %1, ASCII %2</source>
        <translation>address %1, ASCII %2</translation>
    </message>
</context>
<context>
    <name>korvel::Printing</name>
    <message>
        <source>The printer could not be started</source>
        <translation>The printer could not be started</translation>
    </message>
</context>
<context>
    <name>korvel::RecentFilesMenu</name>
    <message>
        <source>The file "%1" no longer exists. It was removed from the recent files.</source>
        <translation>The file "%1" no longer exists. It was removed from the recent files.</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>&amp;Recent files</translation>
    </message>
</context>
<context>
    <name>korvel::RunSpeedBox</name>
    <message>
        <source>Full speed, no live view</source>
        <translation>Full speed, no live view</translation>
    </message>
    <message>
        <source>Full speed</source>
        <translation>Full speed</translation>
    </message>
    <message numerus="yes">
        <source>%n per second</source>
        <translation>
            <numerusform>%n per second</numerusform>
            <numerusform>%n per second</numerusform>
        </translation>
    </message>
    <message>
        <source>Speed of Run: full speed, or instructions per second with every instruction shown</source>
        <translation>Speed of Run: full speed, or instructions per second with every instruction shown</translation>
    </message>
</context>
<context>
    <name>korvel::Settings</name>
    <message>
        <source>The settings file "%1" could not be read. It was moved to "%2" and the default settings are used</source>
        <translation>The settings file "%1" could not be read. It was moved to "%2" and the default settings are used</translation>
    </message>
    <message>
        <source>The settings cannot be saved to "%1". Check that the folder exists and may be written to</source>
        <translation>The settings cannot be saved to "%1". Check that the folder exists and may be written to</translation>
    </message>
</context>
<context>
    <name>korvel::SimulatorWindow</name>
    <message>
        <source>Korvel Simulation</source>
        <translation>Korvel Simulation</translation>
    </message>
    <message>
        <source>  Memory:</source>
        <translation>  Memory:</translation>
    </message>
    <message>
        <source>  Stack:</source>
        <translation>  Stack:</translation>
    </message>
    <message>
        <source>Go to YG</source>
        <translation>Go to YG</translation>
    </message>
    <message>
        <source>&amp;Return to Editor</source>
        <translation>&amp;Return to Editor</translation>
    </message>
    <message>
        <source>Return to Editor</source>
        <translation>Return to Editor</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>&amp;First state</source>
        <translation>&amp;First state</translation>
    </message>
    <message>
        <source>First state</source>
        <translation>First state</translation>
    </message>
    <message>
        <source>Run a single instruction</source>
        <translation>Run a single instruction</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Run Until Cursor</source>
        <translation>Run Until Cursor</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Breakpoint</source>
        <translation>Breakpoint</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Displays instruction set</source>
        <translation>Displays instruction set</translation>
    </message>
    <message>
        <source>Adress</source>
        <translation>Adress</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Check with tests</source>
        <translation>Check with tests</translation>
    </message>
    <message>
        <source>bit %1 of port A, $8080</source>
        <translation>bit %1 of port A, $8080</translation>
    </message>
    <message>
        <source>bit %1 of port B, $8083</source>
        <translation>bit %1 of port B, $8083</translation>
    </message>
    <message>
        <source>Step back: undo the last instruction</source>
        <translation>Step back: undo the last instruction</translation>
    </message>
    <message>
        <source>Step over: run a subroutine call to its return</source>
        <translation>Step over: run a subroutine call to its return</translation>
    </message>
    <message>
        <source>Step out: run until this subroutine returns</source>
        <translation>Step out: run until this subroutine returns</translation>
    </message>
    <message>
        <source>Changed by hand: Step back cannot go back past this point.</source>
        <translation>Changed by hand: Step back cannot go back past this point.</translation>
    </message>
    <message>
        <source>There is no earlier instruction to go back to.</source>
        <translation>There is no earlier instruction to go back to.</translation>
    </message>
    <message>
        <source>&amp;Go to the line that wrote this</source>
        <translation>&amp;Go to the line that wrote this</translation>
    </message>
    <message>
        <source>Go to the line of the instruction that wrote the chosen register, flag or byte</source>
        <translation>Go to the line of the instruction that wrote the chosen register, flag or byte</translation>
    </message>
    <message>
        <source>Choose a register, flag, memory or stack cell first.</source>
        <translation>Choose a register, flag, memory or stack cell first.</translation>
    </message>
    <message>
        <source>Written by the instruction at $%1, which no line holds.</source>
        <translation>Written by the instruction at $%1, which no line holds.</translation>
    </message>
    <message>
        <source>Written by line %1.</source>
        <translation>Written by line %1.</translation>
    </message>
    <message>
        <source>Loaded by the program.</source>
        <translation>Loaded by the program.</translation>
    </message>
    <message>
        <source>Typed by hand.</source>
        <translation>Typed by hand.</translation>
    </message>
    <message>
        <source>Never written since the program was loaded.</source>
        <translation>Never written since the program was loaded.</translation>
    </message>
    <message>
        <source>Written before the oldest instruction Step back can reach.</source>
        <translation>Written before the oldest instruction Step back can reach.</translation>
    </message>
    <message>
        <source>Restart program: clear the machine and load the program again</source>
        <translation>Restart program: clear the machine and load the program again</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Registers</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>Memory position</source>
        <translation>Memory position</translation>
    </message>
    <message>
        <source>Stack position</source>
        <translation>Stack position</translation>
    </message>
    <message>
        <source>Simulation tools</source>
        <translation>Simulation tools</translation>
    </message>
    <message>
        <source>YG points to this stack row</source>
        <translation>YG points to this stack row</translation>
    </message>
    <message>
        <source>Run speed</source>
        <translation>Run speed</translation>
    </message>
    <message>
        <source>bit %1 of port A</source>
        <translation>bit %1 of port A</translation>
    </message>
    <message>
        <source>bit %1 of port B</source>
        <translation>bit %1 of port B</translation>
    </message>
    <message>
        <source>lit</source>
        <translation>lit</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>Switches of port A, $8080</source>
        <translation>Switches of port A, $8080</translation>
    </message>
    <message>
        <source>LEDs of port B, $8083</source>
        <translation>LEDs of port B, $8083</translation>
    </message>
    <message>
        <source>Next pane</source>
        <translation>Next pane</translation>
    </message>
    <message>
        <source>Previous pane</source>
        <translation>Previous pane</translation>
    </message>
    <message>
        <source>Run a &amp;single instruction</source>
        <translation>Run a &amp;single instruction</translation>
    </message>
    <message>
        <source>Run &amp;until cursor</source>
        <translation>Run &amp;until cursor</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>Brea&amp;kpoint</source>
        <translation>Brea&amp;kpoint</translation>
    </message>
    <message>
        <source>&amp;Check with tests...</source>
        <translation>&amp;Check with tests...</translation>
    </message>
    <message>
        <source>Restart &amp;program</source>
        <translation>Restart &amp;program</translation>
    </message>
    <message>
        <source>R&amp;andom start...</source>
        <translation>R&amp;andom start...</translation>
    </message>
    <message>
        <source>Random start: load the program again into a random state drawn from a seed</source>
        <translation>Random start: load the program again into a random state drawn from a seed</translation>
    </message>
    <message>
        <source>Random start</source>
        <translation>Random start</translation>
    </message>
    <message>
        <source>Start the program from the random state of this seed
(a test report names the seed of a failed run):</source>
        <translation>Start the program from the random state of this seed
(a test report names the seed of a failed run):</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a seed: write a whole number from 0 to 18446744073709551615.</source>
        <translation>&apos;%1&apos; is not a seed: write a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Instruction set</source>
        <translation>&amp;Instruction set</translation>
    </message>
    <message>
        <source>Step &amp;back</source>
        <translation>Step &amp;back</translation>
    </message>
    <message>
        <source>Step o&amp;ver</source>
        <translation>Step o&amp;ver</translation>
    </message>
    <message>
        <source>Step &amp;out</source>
        <translation>Step &amp;out</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>More tools</translation>
    </message>
</context>
<context>
    <name>korvel::SourceEdit</name>
    <message>
        <source>Source text</source>
        <translation>Source text</translation>
    </message>
    <message>
        <source>Tab inserts a tab; Ctrl+Tab moves to the next pane.</source>
        <translation>Tab inserts a tab; Ctrl+Tab moves to the next pane.</translation>
    </message>
    <message>
        <source>Line numbers</source>
        <translation>Line numbers</translation>
    </message>
    <message>
        <source>Line %1 of %2</source>
        <translation>Line %1 of %2</translation>
    </message>
</context>
<context>
    <name>korvel::StartWindow</name>
    <message>
        <source>Prepared for the Microprocessors and Microcomputer Systems courses</source>
        <translation>Prepared for the Microprocessors and Microcomputer Systems courses</translation>
    </message>
    <message>
        <source>For information about the microprocessor:</source>
        <translation>For information about the microprocessor:</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Book</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>Language Selection</source>
        <translation>Language Selection</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Open Microprocessor</source>
        <translation>Open Microprocessor</translation>
    </message>
    <message>
        <source>Microprocessor opened</source>
        <translation>Microprocessor opened</translation>
    </message>
    <message>
        <source>Emblem of the school</source>
        <translation>Emblem of the school</translation>
    </message>
    <message>
        <source>Emblem of %1</source>
        <translation>Emblem of %1</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
</context>
<context>
    <name>korvel::StopSummary</name>
    <message>
        <source>%1 %2 to %3</source>
        <translation>%1 %2 to %3</translation>
    </message>
    <message>
        <source>%1 set</source>
        <translation>%1 set</translation>
    </message>
    <message>
        <source>%1 cleared</source>
        <translation>%1 cleared</translation>
    </message>
    <message>
        <source>memory %1: %2 to %3</source>
        <translation>memory %1: %2 to %3</translation>
    </message>
    <message numerus="yes">
        <source>%n more bytes</source>
        <translation>
            <numerusform>%n more byte</numerusform>
            <numerusform>%n more bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>no LED lit</source>
        <translation>no LED lit</translation>
    </message>
    <message>
        <source>LEDs lit: %1</source>
        <translation>LEDs lit: %1</translation>
    </message>
    <message>
        <source>nothing changed</source>
        <translation>nothing changed</translation>
    </message>
</context>
<context>
    <name>korvel::SymbolsPanel</name>
    <message>
        <source>Symbols</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Labels:</translation>
    </message>
    <message>
        <source>Watches:</source>
        <translation>Watches:</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>Address or label</source>
        <translation>Address or label</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Type an address, such as $8080, or a label of the program.</source>
        <translation>Type an address, such as $8080, or a label of the program.</translation>
    </message>
    <message>
        <source>"%1" is neither an address ($0000 to $FFFF) nor a label of the program.</source>
        <translation>"%1" is neither an address ($0000 to $FFFF) nor a label of the program.</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Watches</source>
        <translation>Watches</translation>
    </message>
    <message>
        <source>Address or label to watch</source>
        <translation>Address or label to watch</translation>
    </message>
    <message>
        <source>&amp;Symbols</source>
        <translation>&amp;Symbols</translation>
    </message>
</context>
<context>
    <name>korvel::TestResultsDialog</name>
    <message>
        <source>Check with tests</source>
        <translation>Check with tests</translation>
    </message>
    <message>
        <source>Test suites (*.toml);;All files (*)</source>
        <translation>Test suites (*.toml);;All files (*)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>The program does not assemble.</source>
        <translation>The program does not assemble.</translation>
    </message>
    <message>
        <source>Checking: %1 of %2 cases done</source>
        <translation>Checking: %1 of %2 cases done</translation>
    </message>
    <message>
        <source>%1/%2 cases passed, %3/%4 points</source>
        <translation>%1/%2 cases passed, %3/%4 points</translation>
    </message>
    <message>
        <source>%1 (hidden case)</source>
        <translation>%1 (hidden case)</translation>
    </message>
    <message>
        <source>Test results: %1</source>
        <translation>Test results: %1</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>%1 expected %2, got %3</source>
        <translation>%1 expected %2, got %3</translation>
    </message>
    <message>
        <source>failed from random start %1 (running the case starts from it)</source>
        <translation>failed from random start %1 (running the case starts from it)</translation>
    </message>
    <message>
        <source>Stop</source>
        <comment>column heading: how the case's run ended</comment>
        <translation>Stop</translation>
    </message>
    <message>
        <source>int</source>
        <comment>how a case's run ended</comment>
        <translation>int</translation>
    </message>
    <message>
        <source>breakpoint</source>
        <comment>how a case's run ended</comment>
        <translation>breakpoint</translation>
    </message>
    <message>
        <source>target</source>
        <comment>how a case's run ended</comment>
        <translation>target</translation>
    </message>
    <message>
        <source>error</source>
        <comment>how a case's run ended</comment>
        <translation>error</translation>
    </message>
    <message>
        <source>stopped</source>
        <comment>how a case's run ended</comment>
        <translation>stopped</translation>
    </message>
    <message>
        <source>limit</source>
        <comment>how a case's run ended</comment>
        <translation>limit</translation>
    </message>
    <message>
        <source>timeout</source>
        <comment>how a case's run ended</comment>
        <translation>timeout</translation>
    </message>
    <message>
        <source>none</source>
        <comment>how a case's run ended</comment>
        <translation>none</translation>
    </message>
    <message>
        <source>Double-click a case, or press Enter on it, to run it in the simulator with its switches.</source>
        <translation>Double-click a case, or press Enter on it, to run it in the simulator with its switches.</translation>
    </message>
    <message>
        <source>Test cases</source>
        <translation>Test cases</translation>
    </message>
</context>
<context>
    <name>korvel::ViewMenu</name>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation>&amp;Actual size</translation>
    </message>
    <message>
        <source>&amp;Follow the desktop</source>
        <translation>&amp;Follow the desktop</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Light</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dark</translation>
    </message>
    <message>
        <source>&amp;High contrast</source>
        <translation>&amp;High contrast</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Theme</translation>
    </message>
</context>
</TS>
