/*
 * Lists a program's labels by walking its records in line order and taking each value from the
 * symbol table.
 */
#include "assembler/ProgramLabel.h"

#include <set>

#include "assembler/Parser.h"

namespace korvel {

std::vector<ProgramLabel> LabelsOf(const Parser& parser) {
  std::vector<ProgramLabel> labels;
  std::set<std::string> seen;
  for (std::size_t index = 0; index < parser.RecordCount(); ++index) {
    const Instruction record = parser.Record(index);
    if (record.label.empty() || !seen.insert(record.label).second) continue;
    const SymbolTable::SymbolTableEntry* entry = parser.Symbols().FindValue(record.label);
    if (!entry) continue;
    // Each line read left one record, so the record index is the 0-based line.
    labels.push_back({.name = record.label, .value = entry->value.value, .line = static_cast<int>(index)});
  }
  return labels;
}

}  // namespace korvel
