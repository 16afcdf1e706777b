// open(2) returns the lowest free descriptor, so opening /dev/null while 0,
// 1 or 2 is closed fills exactly that gap; the loop goes up from 0. Each is
// opened the wrong way round (input for writing, the outputs for reading),
// so a write to a closed standard output still fails, as it would have,
// instead of vanishing into /dev/null.
#include "posix/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace morva {

ClosedStandardDescriptors OpenClosedStandardDescriptors() {
  ClosedStandardDescriptors closed;
  bool* flags[] = {&closed.input, &closed.output, &closed.error};
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    *flags[fd] = true;
    const int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    // Another descriptor than the gap (none can be opened) is not kept.
    if (opened >= 0 && opened != fd) close(opened);
  }
  return closed;
}

}  // namespace morva
