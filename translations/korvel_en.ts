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
        <source>Cannot save file &quot;%1&quot;. %2</source>
        <translation>Cannot save file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative branches, $C0-$C7 the control instructions.</source>
        <translation>Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative branches, $C0-$C7 the control instructions.</translation>
    </message>
</context>
<context>
    <name>Korvel::Printing</name>
    <message>
        <source>The printer could not be started</source>
        <translation>The printer could not be started</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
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
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Türkçe</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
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
</context>
<context>
    <name>TForm2</name>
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
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Türkçe</source>
        <translation>Türkçe</translation>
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
</context>
<context>
    <name>TfrmEditor</name>
    <message>
        <source>Korvel Editor</source>
        <translation>Korvel Editor</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Save as</source>
        <translation>&amp;Save as</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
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
        <source>&amp;Cut</source>
        <translation>&amp;Cut</translation>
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
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Instruction Set</source>
        <translation>Instruction Set</translation>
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
        <source>The text holds characters that the Turkish code page (Windows-1254) of &quot;%1&quot; cannot hold. They would be saved as &quot;?&quot;.

Save anyway?</source>
        <translation>The text holds characters that the Turkish code page (Windows-1254) of &quot;%1&quot; cannot hold. They would be saved as &quot;?&quot;.

Save anyway?</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>It is a folder</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Cannot read file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. %2</source>
        <translation>Cannot save file &quot;%1&quot;. %2</translation>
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
</context>
<context>
    <name>TfrmSimulator</name>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>SK</source>
        <translation>SK</translation>
    </message>
    <message>
        <source>YG</source>
        <translation>YG</translation>
    </message>
    <message>
        <source>PS</source>
        <translation>PS</translation>
    </message>
    <message>
        <source>DK</source>
        <translation>DK</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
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
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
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
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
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
        <source>&amp;Run a single instruction</source>
        <translation>&amp;Run a single instruction</translation>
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
        <source>&amp;Run until cursor</source>
        <translation>&amp;Run until cursor</translation>
    </message>
    <message>
        <source>Run Until Cursor</source>
        <translation>Run Until Cursor</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>&amp;Breakpoint</source>
        <translation>&amp;Breakpoint</translation>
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
        <source>Instruction set</source>
        <translation>Instruction set</translation>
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
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
</context>
</TS>
