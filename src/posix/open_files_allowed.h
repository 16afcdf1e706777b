// How many files this process may hold open at once (the soft limit of
// `ulimit -n`), so that work done side by side asks for no more.
#pragma once

namespace morva {

// The soft RLIMIT_NOFILE; a large number when there is none or it cannot
// be read.
int OpenFilesAllowed();

}  // namespace morva
