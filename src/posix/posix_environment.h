// The process environment as the program's Environment.
#pragma once

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace morva {

class PosixEnvironment final : public Environment {
 public:
  // getenv, the name in ASCII as the program spells it.
  std::string GetHost(std::string_view name) override;
};

}  // namespace morva
