// The core count follows the affinity mask, not the machine.
#include "posix/allowed_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace morva {
namespace {

TEST(AllowedCoresTest, CountsTheCoresOfTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(AllowedCores(), CPU_COUNT(&all));
  // On a thread of its own, so the test's other threads keep their cores.
  int held_to_one = 0;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    for (size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    if (sched_setaffinity(0, sizeof one, &one) == 0) held_to_one = AllowedCores();
  }).join();
  EXPECT_EQ(held_to_one, 1);
}

}  // namespace
}  // namespace morva
