// How many cores this process may run on: the CPUs of its affinity mask
// (taskset, cgroup cpusets, a container's limit), not the machine's count,
// so a run held to two cores starts threads for two.
#pragma once

namespace morva {

// At least 1.
int AllowedCores();

}  // namespace morva
