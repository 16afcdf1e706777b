// Standard input as a stream of bytes, for a list of names piped in.
#pragma once

#include "platform/file_system.h"

namespace morva {

class StandardInputReader final : public ByteReader {
 public:
  // Reads straight from descriptor 0; errors are raised as numbered errors.
  size_t Read(char* buffer, size_t size) override;
};

}  // namespace morva
