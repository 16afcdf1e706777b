// A table whose entries carry the numbers the program gives them: prompts
// and settings from 1, pens from 0. It is indexed by those numbers as they
// are (int), so no caller converts a number to an index.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

namespace morva {

template <typename T, int Size>
struct NumberedTable {
  static_assert(Size > 0);

  T& operator[](int number) { return entries[static_cast<size_t>(number)]; }
  const T& operator[](int number) const { return entries[static_cast<size_t>(number)]; }
  // The same, for a number from outside that may be out of range.
  const T& at(int number) const {
    if (number < 0 || number >= Size) throw std::out_of_range("NumberedTable::at");
    return entries[static_cast<size_t>(number)];
  }
  bool operator==(const NumberedTable&) const = default;

  std::array<T, static_cast<size_t>(Size)> entries;
};

}  // namespace morva
