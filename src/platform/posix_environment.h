// The process environment as the program's Environment: values in Shift-JIS.
#pragma once

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace morva {

class PosixEnvironment final : public Environment {
 public:
  // A value that is not valid UTF-8 or holds a character without a
  // Shift-JIS form cannot be used as the program's text; it reads as unset.
  std::string Get(std::string_view name) override;
};

}  // namespace morva
