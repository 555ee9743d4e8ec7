#include "machine/Rom.h"

namespace korvel {

Rom::Rom(std::uint16_t size) : Ram(size) {
  for (int i = 0; i < size; ++i) Poke(static_cast<std::uint16_t>(i), 0xFF);
}

}  // namespace korvel
