// How often a crashed page process is replaced before the booth gives up.

#include <gtest/gtest.h>

#include "app/crash_budget.h"

using tavix::app::CrashBudget;
using namespace std::chrono_literals;

TEST(CrashBudget, ThreeReloadsWithinTheWindowThenTheBoothGivesUp) {
  struct Case {
    const char* what;
    std::vector<std::chrono::milliseconds> crashes;  // since the first
    std::vector<bool> admitted;
  };
  // A crash counts for less than 300 seconds. At 299999 ms the one at 0 still counts, which makes
  // three earlier ones and a refusal; at 300 s it has left, two remain and the new one is
  // admitted. At 150 s apart, at most one earlier crash counts.
  const Case cases[] = {
      {"three quick crashes are reloaded", {0s, 1s, 2s}, {true, true, true}},
      {"the fourth within five minutes is not", {0s, 1s, 2s, 3s}, {true, true, true, false}},
      {"the fourth just inside five minutes is not", {0s, 100s, 200s, 299999ms}, {true, true, true, false}},
      {"a crash once the oldest has left the five minutes is", {0s, 100s, 200s, 300s}, {true, true, true, true}},
      {"crashes spread out never spend the budget",
       {0s, 150s, 300s, 450s, 600s, 750s, 900s},
       {true, true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CrashBudget budget;
    // Times are passed in, so no case has to wait. The offset keeps start well after the clock's
    // zero point.
    const auto start = CrashBudget::Clock::time_point{} + 1000h;
    std::vector<bool> admitted;
    for (auto at : c.crashes) admitted.push_back(budget.admit(start + at));
    EXPECT_EQ(admitted, c.admitted);
  }
}
