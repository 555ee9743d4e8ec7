// The address/line maps are sorted arrays built by appending; they must
// answer like the std::map they replace, whatever order the lines came in.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "assembler/Parser.h"

namespace korvel {
namespace {

TEST(SortedMap, OutOfOrderAppendsSortAndTheFirstOfEqualKeysStays) {
  AddressToLine map;
  // An ORG back to an earlier address, and two lines at one address.
  map.Append(0x0200, 1);
  map.Append(0x0100, 2);
  map.Append(0x0200, 3);
  map.Append(0x0100, 4);
  map.Append(0x0000, 5);
  map.Finish();
  EXPECT_EQ(map, (AddressToLine{{0x0000, 5}, {0x0100, 2}, {0x0200, 1}}));
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(0x0100), 2);
  EXPECT_EQ(map.count(0x0200), 1u);
  EXPECT_EQ(map.count(0x0150), 0u);
  EXPECT_EQ(map.find(0xFFFF), map.end());
  EXPECT_THROW(static_cast<void>(map.at(0x0001)), std::out_of_range);
}

TEST(SortedMap, EmptyAndCleared) {
  LineToAddress map{{3, 0x10}, {1, 0x20}};
  EXPECT_EQ(map.begin()->first, 1);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(1), map.end());
}

}  // namespace
}  // namespace korvel
