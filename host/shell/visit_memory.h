#pragma once
// Keeps one bad visit from carrying over to the next student: the host's own
// script world tells the host when the page loads a player into its frame
// `wordLab` and when it blanks the frame at the end of a visit. The size of
// the page processes is taken at the start of the visit; at its end, when
// they hold far more than then, `replace` is called (the host then swaps the
// page process for a fresh one and brings the start page back, before the
// next code is shown). A player that merely used its memory and gave it back
// leaves the process alone.

#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "gobject_ptr.h"
#include "signal_connection.h"

namespace tavix::shell {

// Growth over a visit past which the page process is replaced: measured with
// the simulator's player, an honest visit adds under 30 MiB resident (the
// booth's page process holds 200 to 230 MiB); this is several times that,
// and a fifth of the engine's kill cap (1 GiB, shell/web_profile.cpp).
inline constexpr std::uint64_t kMostVisitGrowthMiB = 192;

class VisitMemory {
 public:
  VisitMemory(WebKitWebView* view, std::function<void()> replace);
  ~VisitMemory();
  VisitMemory(const VisitMemory&) = delete;
  VisitMemory& operator=(const VisitMemory&) = delete;

 private:
  static void on_frame_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);

  WebKitUserContentManager* manager_;
  std::function<void()> replace_;
  // The page processes' size when the visit's player was loaded.
  std::optional<std::uint64_t> before_;
  SignalConnection handler_;
  SourceGuard pending_;
};

}  // namespace tavix::shell
