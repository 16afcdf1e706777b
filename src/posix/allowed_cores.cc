// The affinity mask through sched_getaffinity; a machine with more CPUs
// than a cpu_set_t holds needs a larger mask, tried doubling until it fits.
#include "posix/allowed_cores.h"

#include <sched.h>

#include <cerrno>
#include <thread>

namespace morva {

int AllowedCores() {
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(static_cast<size_t>(cpus));
    if (set == nullptr) break;
    const size_t size = CPU_ALLOC_SIZE(static_cast<size_t>(cpus));
    CPU_ZERO_S(size, set);
    const bool read = sched_getaffinity(0, size, set) == 0;
    const int count = read ? CPU_COUNT_S(size, set) : 0;
    const int cause = read ? 0 : errno;
    CPU_FREE(set);
    if (read) return count > 0 ? count : 1;
    if (cause != EINVAL) break;
  }
  // No mask to be had: the machine's count.
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace morva
