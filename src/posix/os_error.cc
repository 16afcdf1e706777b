// Maps errno values to the program's numbered errors, so a failing system
// call is reported like every other error: by number, with the system's own
// text as detail.
#include "posix/os_error.h"

#include <cerrno>
#include <cstring>

#include "text/error.h"

namespace morva {

int ErrorNumberFromErrno(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
      return kPathAccessError;
    case EROFS:
      return kWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kBadFileName;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENOMEM:
      return kOutOfMemory;
    case EIO:
    default:
      // Anything else the system reports about a device or file (EMFILE,
      // EAGAIN, ...) is an input/output failure to the user.
      return kDeviceIoError;
  }
}

void RaiseOsError(int errno_value, std::string_view routine) {
  RaiseError(ErrorNumberFromErrno(errno_value), routine, std::strerror(errno_value));
}

}  // namespace morva
