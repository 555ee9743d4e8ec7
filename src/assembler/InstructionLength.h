// How many bytes one checked instruction takes. This is the only place the
// assembler decides a length: the first pass counts addresses with it, the
// listing sizes its code column with it, and the encoder writes exactly this
// many bytes. The instruction table states each kind's shortest and longest
// form, and a test checks that every length falls between them.
#pragma once

#include "assembler/Instruction.h"

namespace korvel {

// Number of bytes the instruction takes (0 for directives and label lines).
int InstructionLength(const Instruction& record);

}  // namespace korvel
