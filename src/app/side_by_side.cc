#include "app/side_by_side.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "posix/interrupt_notice.h"

namespace morva {
namespace {

struct Steps {
  const std::function<bool(size_t, int)>& step;
  size_t count;
  std::atomic<size_t> next{0};
  std::atomic<size_t> failed{static_cast<size_t>(-1)};  // the first step known to fail
};

void TakeSteps(Steps& steps, int thread) {
  for (;;) {
    const size_t index = steps.next.fetch_add(1);
    if (index >= steps.count || index > steps.failed.load()) return;
    if (steps.step(index, thread)) continue;
    size_t known = steps.failed.load();
    while (index < known && !steps.failed.compare_exchange_weak(known, index)) {
    }
  }
}

}  // namespace

void RunSideBySide(size_t count, int threads, const std::function<bool(size_t, int)>& step) {
  Steps steps{step, count};
  std::vector<std::thread> helpers;
  if (threads > 1 && count > 1) {
    const EndSignalsHeld held;
    for (int i = 1; i < threads && static_cast<size_t>(i) < count; ++i) {
      try {
        helpers.emplace_back([&steps, i] { TakeSteps(steps, i); });
      } catch (const std::system_error&) {
        break;  // fewer threads; the calling thread takes the rest
      }
    }
  }
  TakeSteps(steps, 0);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace morva
