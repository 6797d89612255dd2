/*
 * Compares the page processes' memory at the start and end of a visit and asks for a new process
 * when it grew too much. Messages from the host's script world mark both ends, and the size kept
 * in between also tells whether a visit is open.
 */
#include "visit_memory.h"

#include <string>
#include <utility>

#include "bridge/page_bridge_script.h"
#include "gobject_ptr.h"
#include "page_process_size.h"

namespace tavix::shell {

VisitMemory::VisitMemory(WebKitWebView* view, std::function<void()> replace)
    : manager_(webkit_web_view_get_user_content_manager(view)), replace_(std::move(replace)) {
  // Only the host's world can post here: no page script and no frame sees it.
  const std::string channel(bridge::kPlayerFrameChannel);
  const std::string world(bridge::kHostWorld);
  // Connected before the channel is registered, so no message can arrive without a listener.
  handler_ =
      SignalConnection(manager_, ("script-message-received::" + channel).c_str(), G_CALLBACK(on_frame_message), this);
  webkit_user_content_manager_register_script_message_handler_in_world(manager_, channel.c_str(), world.c_str());
}

VisitMemory::~VisitMemory() = default;

void VisitMemory::on_frame_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* visit = static_cast<VisitMemory*>(self);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  GCharPtr text(jsc_value_to_string(value));
  const std::string what = text ? text.get() : "";
  if (what == "player") {
    // A second "player" within one visit keeps the first size, so growth is measured over the
    // whole visit.
    if (!visit->before_) visit->before_ = page_processes_resident_mib();
  } else if (what == "blank" && visit->before_) {
    // Taking the size out closes the visit, so a repeated "blank" does nothing. Starting from 210
    // MiB, 402 at the end is still accepted and 403 leads to a replacement.
    const auto before = visit->before_.value_or(0);
    visit->before_.reset();
    // Replaced once this message's delivery is over, not from inside it.
    if (page_processes_resident_mib() > before + kMostVisitGrowthMiB)
      visit->pending_ = SourceGuard(g_idle_add(
          [](gpointer self) -> gboolean {
            auto* later = static_cast<VisitMemory*>(self);
            // The source removes itself by its return value, so the guard gives it up before the
            // callback runs.
            later->pending_.release();
            later->replace_();
            return G_SOURCE_REMOVE;
          },
          visit));
  }
}

}  // namespace tavix::shell
