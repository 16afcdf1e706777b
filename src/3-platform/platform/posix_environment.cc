// Environment over getenv, converting the UTF-8 value to Shift-JIS.
#include "posix_environment.h"

#include <cstdlib>
#include <optional>

#include "text/encoding.h"

namespace morva {

std::string PosixEnvironment::Get(std::string_view name) {
  const std::string host_name = SjisToUtf8(name);
  const char* value = std::getenv(host_name.c_str());
  if (value == nullptr) return "";
  std::optional<std::string> sjis =
      spellings_ != nullptr ? spellings_->Convert(value) : Utf8ToSjis(value);
  return sjis ? *sjis : "";
}

}  // namespace morva
