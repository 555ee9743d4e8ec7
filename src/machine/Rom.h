#pragma once

#include <cstdint>

#include "machine/Ram.h"

namespace korvel {

// Read-only to programs: ordinary writes are lost, loading writes (the
// assembler placing code) store.
class Rom final : public Ram {
 public:
  explicit Rom(std::uint16_t size);
  int Write(std::uint16_t, std::uint16_t offset, int count) override { return Span(offset, count); }
};

}  // namespace korvel
