/*
 * Holds only the earliest unanswered time, so asking again cannot postpone the bound.
 */
#include "stall_watch.h"

namespace tavix::app {

void StallWatch::asked(Clock::time_point now) {
  if (!since_ || now < *since_) since_ = now;
}

bool StallWatch::overdue(Clock::time_point now) const { return since_ && now - *since_ >= most_; }

}  // namespace tavix::app
