// The instruction-set reference pages and the machine description page, made
// from the assembler's instruction table and the machine-code tables, so they
// always say what the assembler and the machine do.
#pragma once

#include <QString>
#include <vector>

#include "assembler/InstructionTable.h"

namespace korvel {

// The eight pictures of the instruction-set window; which page shows a kind is
// written in the instruction table.
using ReferencePage = korvel::InstructionPage;
inline constexpr ReferencePage kReferencePages[] = {
    ReferencePage::All,       ReferencePage::Transfer, ReferencePage::Arithmetic, ReferencePage::Branch,
    ReferencePage::Operation, ReferencePage::Compare,  ReferencePage::Logic,      ReferencePage::Shift};

// The page (other than All) that shows a machine instruction; directives
// appear on the All page only.
ReferencePage PageOf(korvel::InstructionKind kind);

// Kinds shown on a page, in the table's order.
std::vector<korvel::InstructionKind> KindsOn(ReferencePage page);

// Opcode bytes of a kind in hexadecimal ("40 60"), and its length in bytes
// ("2", "2-4"); "-" and "0" for directives.
QString OpcodesText(korvel::InstructionKind kind);
QString LengthText(korvel::InstructionKind kind);

QString PageFileName(ReferencePage page);  // e.g. "instructions-transfer.html"
QString PageHtml(ReferencePage page);
QString MachinePageHtml();  // the bundled description of the machine, in the interface's language
inline constexpr const char* kMachinePageFileName = "korvel-machine.html";

// Folder the pages are written to before they are opened; by default a
// folder in the user's cache. Tests point it elsewhere.
QString ReferenceDirectory();
void SetReferenceDirectory(const QString& directory);

// Writes the page into the reference folder and returns its path, or an empty
// string after reporting why it could not be written.
QString WriteReferencePage(ReferencePage page);
QString WriteMachinePage();

// Writes and opens a page in the desktop's viewer.
void OpenReferencePage(ReferencePage page);
void OpenMachinePage();

}  // namespace korvel
