// The environment variables the program reads.
#pragma once

#include <string>
#include <string_view>

namespace morva {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value (Shift-JIS) by exact name; empty text when it is not set.
  virtual std::string Get(std::string_view name) = 0;
};

}  // namespace morva
