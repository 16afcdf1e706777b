// errno values as the program's error numbers.
#include "posix/os_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "text/error.h"

namespace morva {
namespace {

TEST(OsError, ErrnoValuesMapToTheProgramsErrorNumbers) {
  struct Case {
    int errno_value;
    int expected;
  } cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75},        {EISDIR, 75}, {EROFS, 70},
      {ENOSPC, 61}, {EDQUOT, 61},  {EIO, 57},    {ENAMETOOLONG, 64}, {ENOMEM, 7},  {EMFILE, 57},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorNumberFromErrno(c.errno_value), c.expected) << c.errno_value;
}

TEST(OsError, RaiseOsErrorCarriesNumberRoutineAndSystemText) {
  try {
    RaiseOsError(ENOSPC, "Write");
    FAIL() << "no error";
  } catch (const MorvaError& error) {
    EXPECT_EQ(error.number(), kDiskFull);
    EXPECT_EQ(error.routine(), "Write");
    EXPECT_FALSE(error.detail().empty());
  }
}

}  // namespace
}  // namespace morva
