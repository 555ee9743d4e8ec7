// A read-mostly map kept as one sorted array of pairs: the address/line maps
// of an assembled program. A std::map spends a node allocation and about
// sixty bytes on every code line of a source; this spends eight bytes and
// none, and a lookup is a binary search.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace korvel {

template <class Key, class Value>
class SortedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  SortedMap() = default;
  // Equal keys keep the first entry.
  SortedMap(std::initializer_list<value_type> entries) : entries_(entries) { Finish(); }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  const_iterator find(const Key& key) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const value_type& entry, const Key& k) { return entry.first < k; });
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  std::size_t count(const Key& key) const { return find(key) != end() ? 1 : 0; }
  const Value& at(const Key& key) const {
    const auto found = find(key);
    if (found == end()) throw std::out_of_range("SortedMap::at: no such key");
    return found->second;
  }

  bool operator==(const SortedMap& other) const = default;

  // Building: Append in any order, then Finish once, which sorts by key and
  // keeps the first appended entry of equal keys (as a map's insert does).
  void Reserve(std::size_t count) { entries_.reserve(count); }
  void Append(const Key& key, const Value& value) { entries_.emplace_back(key, value); }
  void Finish() {
    const auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    // Nearly always already in order: a program's addresses grow with its lines.
    if (!std::is_sorted(entries_.begin(), entries_.end(), byKey))
      std::stable_sort(entries_.begin(), entries_.end(), byKey);
    const auto sameKey = [](const value_type& a, const value_type& b) { return a.first == b.first; };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), sameKey), entries_.end());
    entries_.shrink_to_fit();
  }

 private:
  std::vector<value_type> entries_;
};

}  // namespace korvel
