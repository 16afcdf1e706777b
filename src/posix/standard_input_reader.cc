#include "posix/standard_input_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/os_error.h"
#include "text/error.h"

namespace morva {

size_t StandardInputReader::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) {
      RaiseError(ErrorNumberFromErrno(errno), "Read",
                 std::string("standard input: ") + std::strerror(errno));
    }
  }
}

}  // namespace morva
