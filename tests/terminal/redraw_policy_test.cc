// The redraw rate of Console::Update, driven through time by a fake clock.
#include "terminal/redraw_policy.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/fake_clock.h"

namespace morva {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Redraws of `calls` updates that each bring a change, `step` apart, after
// a final update at the start.
int Redraws(int calls, microseconds step) {
  FakeClock clock;
  RedrawPolicy policy(clock);
  EXPECT_TRUE(policy.ShouldDraw(true, false));
  policy.Drawn();
  int redraws = 0;
  for (int i = 0; i < calls; ++i) {
    clock.Advance(step);
    if (policy.ShouldDraw(false, true)) {
      policy.Drawn();
      ++redraws;
    }
  }
  return redraws;
}

TEST(RedrawPolicy, DrawsAtMostTenTimesASecond) {
  struct Case {
    const char* what;
    int calls;
    microseconds step;
    int redraws;
  };
  // clang-format off
  const Case cases[] = {
      // The clock is read on every 16th call: the first at or past 100 ms
      // draws, so a redraw comes every 576 calls of 175 us (100.8 ms).
      {"a fast conversion for 350 ms", 2000, microseconds(175), 3},
      // A call a millisecond: 112 calls (16 x 7) between redraws.
      {"a slow conversion for one second", 1000, milliseconds(1), 8},
      // Every 16th call is 160 ms after the one before.
      {"records 10 ms apart", 160, milliseconds(10), 10},
      {"a clock standing still", 10000, microseconds(0), 0},
      {"100 ms on the 16th call", 16, microseconds(6250), 1},
      {"just short of 100 ms on the 16th call", 16, microseconds(6249), 0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Redraws(c.calls, c.step), c.redraws) << c.what;
}

TEST(RedrawPolicy, FinalUpdatesAlwaysDrawAndUnchangedOnesNever) {
  FakeClock clock;
  RedrawPolicy policy(clock);
  for (int i = 0; i < 100; ++i) {
    clock.Advance(milliseconds(200));
    EXPECT_FALSE(policy.ShouldDraw(false, false)) << "nothing new to show";
  }
  // The first change is drawn by the 16th call that sees it.
  int calls = 0;
  while (!policy.ShouldDraw(false, true)) ++calls;
  EXPECT_EQ(calls, RedrawPolicy::kCallsPerClockRead - 1);
  policy.Drawn();
  EXPECT_TRUE(policy.ShouldDraw(true, true)) << "at once after a redraw";
  EXPECT_TRUE(policy.ShouldDraw(true, false)) << "with nothing new";
}

}  // namespace
}  // namespace morva
