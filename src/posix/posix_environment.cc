// Environment over getenv.
#include "posix/posix_environment.h"

#include <cstdlib>

namespace morva {

std::string PosixEnvironment::GetHost(std::string_view name) {
  const std::string host_name = SjisToUtf8(name);
  const char* value = std::getenv(host_name.c_str());
  return value == nullptr ? "" : value;
}

}  // namespace morva
