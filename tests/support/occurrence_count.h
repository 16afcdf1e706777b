// How often a part occurs in a text, e.g. an escape sequence in what a
// terminal was sent.
#pragma once

#include <string>

namespace morva {

inline int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace morva
