#pragma once
// How often a crashed page process is replaced before the booth gives up:
// a few reloads within a minute, so that a page that crashes the engine every
// time ends the program (and a kiosk supervisor can restart it) instead of
// reloading forever.

#include <chrono>
#include <deque>

namespace tavix::app {

inline constexpr int kMostCrashReloads = 3;
inline constexpr std::chrono::seconds kCrashWindow{60};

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
