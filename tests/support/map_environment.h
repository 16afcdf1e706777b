// An environment holding only the variables a test puts in `values`; left
// empty it is an environment without any.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace morva {

class MapEnvironment final : public Environment {
 public:
  // The values as the host holds them (UTF-8).
  std::string GetHost(std::string_view name) override {
    auto found = values.find(name);
    return found == values.end() ? "" : found->second;
  }
  std::map<std::string, std::string, std::less<>> values;
};

}  // namespace morva
