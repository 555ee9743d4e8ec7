// Copies of a few bytes, the size of nearly every field of a source line, as
// one or two overlapping moves of a fixed size instead of a memcpy call.
#pragma once

#include <cstddef>
#include <cstring>

namespace korvel {

// Copies n bytes from from to to (which must not overlap); returns to + n.
inline char* CopySmall(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(to, from, n);
      return to + n;
    }
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
  return to + n;
}

}  // namespace korvel
