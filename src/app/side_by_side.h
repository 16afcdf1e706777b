// Independent steps of a batch, run on several threads and stopped, as one
// after another would be, at the first that fails: steps after it may
// already have run, but none after it is begun once it is known.
#pragma once

#include <cstddef>
#include <functional>

namespace morva {

// Calls `step(i, t)` once for each i from 0 to `count` - 1, on up to
// `threads` threads (the calling thread among them), t telling which (from
// 0; the calling thread's is 0); a step that returns false stops the steps
// after it. The end signals stay with the calling thread. Returns once
// every step begun has ended; a step must not throw.
void RunSideBySide(size_t count, int threads, const std::function<bool(size_t, int)>& step);

}  // namespace morva
