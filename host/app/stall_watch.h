#pragma once
// When a page process that stopped answering is given up on: the host asks
// the page process something at a steady pace, and the engine says when the
// process stops answering its own questions. Once a question has gone
// unanswered for the whole bound, the process counts as frozen (a player
// running `while (true) {}`, say) and is ended like a crash.

#include <chrono>
#include <optional>

namespace tavix::app {

// Long enough for the heaviest honest work a page does at once (parsing the
// lesson, decoding a clip: well under a second), short enough that a student
// at a frozen booth does not walk away.
inline constexpr std::chrono::seconds kMostUnanswered{10};

class StallWatch {
 public:
  using Clock = std::chrono::steady_clock;

  explicit StallWatch(Clock::duration most = kMostUnanswered) : most_(most) {}

  // Something was asked of the page process at `now` (or the engine saw it
  // stop answering then). The earliest question still unanswered counts.
  void asked(Clock::time_point now);
  // The page process answered: nothing is outstanding any more.
  void answered() { since_.reset(); }
  // Whether a question is outstanding.
  bool waiting() const { return since_.has_value(); }
  // True once a question has gone unanswered for the whole bound.
  bool overdue(Clock::time_point now) const;

 private:
  Clock::duration most_;
  std::optional<Clock::time_point> since_;
};

}  // namespace tavix::app
