#pragma once
// How often a page process that ended (crashed, was killed for its memory or
// was ended frozen) is replaced before the booth gives up: a few reloads
// within five minutes, so that a page that ends the engine every time ends
// the program (and a kiosk supervisor can restart it) instead of reloading
// forever. Five minutes, not one: a player that freezes on every visit costs
// about 20 seconds a round (10 until it is ended, then the start page, a new
// code and the next claim), so within one minute it could never spend the
// budget.

#include <chrono>
#include <deque>

namespace tavix::app {

inline constexpr int kMostCrashReloads = 3;
inline constexpr std::chrono::seconds kCrashWindow{300};

class CrashBudget {
 public:
  using Clock = std::chrono::steady_clock;

  CrashBudget(int most = kMostCrashReloads, Clock::duration window = kCrashWindow) : most_(most), window_(window) {}

  // Records a crash at `now`. True when the page may be reloaded: fewer than
  // `most` earlier crashes fall within the window that ends now.
  bool admit(Clock::time_point now);

 private:
  int most_;
  Clock::duration window_;
  std::deque<Clock::time_point> reloads_;
};

}  // namespace tavix::app
