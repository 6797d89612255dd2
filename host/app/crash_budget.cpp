/*
 * Remembers the admitted reloads, oldest first; a refused crash is not recorded, so refusals never
 * prolong the wait.
 */
#include "crash_budget.h"

namespace tavix::app {

bool CrashBudget::admit(Clock::time_point now) {
  while (!reloads_.empty() && now - reloads_.front() >= window_) reloads_.pop_front();
  if (static_cast<int>(reloads_.size()) >= most_) return false;
  reloads_.push_back(now);
  return true;
}

}  // namespace tavix::app
