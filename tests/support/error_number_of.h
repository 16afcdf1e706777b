// Test helper: the error number a call raises, or 0 when it returns.
#pragma once

#include <functional>

#include "text/error.h"

namespace morva {

inline int ErrorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MorvaError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace morva
