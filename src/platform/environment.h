// The environment variables the program reads.
#pragma once

#include <string>
#include <string_view>

#include "text/encoding.h"

namespace morva {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value as the host holds it (UTF-8 text on Linux) by exact name;
  // empty text when it is not set.
  virtual std::string GetHost(std::string_view name) = 0;
  // The value in Shift-JIS; empty text when it is not set, or is no UTF-8
  // text or holds a character without a Shift-JIS form.
  std::string Get(std::string_view name) { return Utf8ToSjis(GetHost(name)).value_or(""); }
};

}  // namespace morva
