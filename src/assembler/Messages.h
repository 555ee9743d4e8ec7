// Every text the assembler reports, in one place. Windows-1254 bytes; a
// message that names the offending text is the fixed text followed by it.
#pragma once

namespace korvel::msg {

// Source lines.
inline constexpr const char* kBadLabel = "Not appropriate label.";
// Raised by SplitOperandField when a comma opens or closes the operand text, and for a data list
// with a blank item.
inline constexpr const char* kMisspelling = "Misspelling error.";
inline constexpr const char* kIndexOutOfRange = "Index out of range.";
inline constexpr const char* kSourceTooLarge = "Source too large.";

// Numbers, expressions and symbols.
inline constexpr const char* kZeroLengthNumber = "Number with zero length!";
// The text after it is only the term that held the operator: <SK+3+4> reports 3+4, because numbers
// inside such brackets may not be expressions.
inline constexpr const char* kMoreThanOneNumber = "More than one number not allowed: ";
// Reported when the text runs out after an operator, as in 5+, or after a leading sign with
// nothing behind it.
inline constexpr const char* kMissingOperator = "Missing mathematical or logical symbol: ";
// Followed by the whole expression, since the empty term itself has nothing to show.
inline constexpr const char* kMissingNumber = "Missing number in expression: ";
// Followed by just the term that was not found, not the expression around it.
inline constexpr const char* kUnresolvedSymbol = "Unresolved symbol: ";
// The final $ puts back the prefix that ReadNumber strips, so $1G is reported as written. The
// texts for % and ! do the same.
inline constexpr const char* kBadHexadecimal = "Unresolved hexadecimal number: $";
// For a lone $; a lone % or ! reports kEmptyConstant.
inline constexpr const char* kEmptyHexadecimal = "Unresolved constant number.";
inline constexpr const char* kBadBinary = "Unresolved binary number: %";
inline constexpr const char* kBadPackedDecimal = "Unresolved packed decimal number: !";
inline constexpr const char* kEmptyConstant = "Unresolved constant.";
// Covers a term with a character that is no digit and also one above 2147483647.
inline constexpr const char* kBadDecimal = "Unresolved decimal number: ";
// Counts as an evaluation failure, not as malformed text: EvaluateOrDefer leaves such an operand
// unresolved instead of throwing.
inline constexpr const char* kDivisionByZero = "Division by zero";

// The driver.
inline constexpr const char* kUndefinedCommand = "Undefined command: ";
inline constexpr const char* kOperandCount = "Operand numbers less or more than expected.";
inline constexpr const char* kBadCombination = "Command cannot be used with the given addressing method.";
inline constexpr const char* kDuplicateLabel = "Previously defined label: ";
// "START label undefined / BAŞLA etiketi tanımlanmamış"
inline constexpr const char* kNoStartLabel =
    "START label undefined / BA\xDE" "LA etiketi tan\xFD" "mlanmam\xFD\xFE";

// Operand syntax.
inline constexpr const char* kRegisterRelativeRange =
    "In register relative addressing, unsigned 8 bit number should be used.";
// Covers both numbers of <SK+n>+m, so either one above 255 gives this text.
inline constexpr const char* kIncrementalRange =
    "In incremental index relative addressing, unsigned 8 bit number should be used.";
inline constexpr const char* kDecrementalRange =
    "In decremental index relative addressing, unsigned 8 bit number should be used.";
inline constexpr const char* kIndexRelativeRange =
    "In index relative addressing, unsigned 8 bit number should be used.";
inline constexpr const char* kStackRelativeRange =
    "In stack relative addressing, unsigned 8 bit number should be used.";

// Operand checks.
inline constexpr const char* kSizesSame = "Sizes of the registers should be same.";
inline constexpr const char* kRegistersDifferent = "The registers should be different.";
inline constexpr const char* kOnly8BitAddress = "Command only applicable to 8 bit address.";
inline constexpr const char* kOnlyAccumulator = "Command only applicable to accumulator.";
inline constexpr const char* kOnlyAB = "Command applicable only to AB register.";
inline constexpr const char* kOnlyAOrB = "Command only applicable to A or B register.";
// Only a beginning: CheckArithmetic adds kABOrAB for ADD and SUB, or kAccumulators, and then a
// period.
inline constexpr const char* kApplicableToOnly = "Command applicable to only ";
inline constexpr const char* kABOrAB = "A, B or AB";
inline constexpr const char* kAccumulators = "accumulators";
inline constexpr const char* kSizesOfRegistersSame = "Sizes of registers should be the same.";
inline constexpr const char* kSecondOperand8Bit = "The second operand should be an 8 bit register.";
inline constexpr const char* kBitRange = "n should be between 0-7.";
inline constexpr const char* kOnly8BitRegisters = "Command only applicable to 8 bit registers.";
inline constexpr const char* kSizeOfRegistersSame = "The size of registers should be the same.";
// Also what ORG, EQU and RMB report when their number depends on a name that is still unresolved.
inline constexpr const char* kExpectsImmediate = "Expects immediate number.";
inline constexpr const char* kOnly8BitExceptDK = "Command only applicable to 8 bit registers except DK.";

// Encoding.
inline constexpr const char* kUndefinedRegister = "Undefined register name: ";
inline constexpr const char* kUndefinedMethod = "Undefined addressing method.";
inline constexpr const char* kBranchRange = "Branch should be at most 8 bits";

}  // namespace korvel::msg
