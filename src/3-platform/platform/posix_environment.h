// The process environment as the program's Environment: values in Shift-JIS.
#pragma once

#include <string>
#include <string_view>

#include "environment.h"
#include "name_spellings.h"

namespace morva {

class PosixEnvironment final : public Environment {
 public:
  // Values are recorded in `spellings`, when given, since one of them
  // (MORVAPATH) is the folder of a file the program opens.
  explicit PosixEnvironment(NameSpellings* spellings = nullptr) : spellings_(spellings) {}
  // A value that is not valid UTF-8 or holds a character without a
  // Shift-JIS form cannot be used as the program's text; it reads as unset.
  std::string Get(std::string_view name) override;

 private:
  NameSpellings* spellings_;
};

}  // namespace morva
