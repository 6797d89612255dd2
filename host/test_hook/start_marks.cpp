/*
 * Keeps two process-wide lists, named moments with the time of their first occurrence and resource
 * requests up to a cap, and hands both out as JSON. watch_start connects GTK and WebKit signals to
 * handlers that append to the lists, and mark_start can also be called directly for moments no
 * signal reports. Nothing locks the lists, so recording and reading belong on one thread.
 */
#include "start_marks.h"

#include <string>
#include <utility>
#include <vector>

namespace tavix::test_hook {
namespace {

constexpr std::size_t kMostRequests = 200;

struct Recorded {
  std::vector<std::pair<std::string, double>> moments;
  std::vector<std::pair<std::string, double>> requests;
};

// Built at the first call, so a moment can be marked before any signal is connected.
Recorded& recorded() {
  static Recorded all;
  return all;
}

// g_get_real_time counts microseconds; dividing by 1000.0 keeps the fraction, so 1500 becomes 1.5.
double now_ms() { return static_cast<double>(g_get_real_time()) / 1000.0; }

// FALSE lets the event go on to the other handlers of the window.
gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer) {
  mark_start("window shown");
  return FALSE;
}

void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_STARTED) mark_start("load started");
  if (event == WEBKIT_LOAD_FINISHED) mark_start("load finished");
}

void on_resource(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*, gpointer) {
  auto& requests = recorded().requests;
  if (requests.size() >= kMostRequests) return;
  const char* uri = webkit_web_resource_get_uri(resource);
  requests.emplace_back(uri ? uri : "", now_ms());
}

}  // namespace

void mark_start(std::string_view name) {
  // Read before the search, so the time spent comparing names is not counted.
  const double now = now_ms();
  auto& moments = recorded().moments;
  for (const auto& [seen, at] : moments)
    if (seen == name) return;
  moments.emplace_back(std::string(name), now);
}

void watch_start(GtkWindow* window, WebKitWebView* view) {
  // Both live until the program ends, so the handlers are never removed.
  g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), nullptr);
  g_signal_connect(view, "resource-load-started", G_CALLBACK(on_resource), nullptr);
}

nlohmann::json start_marks() {
  nlohmann::json moments = nlohmann::json::object();
  for (const auto& [name, at] : recorded().moments) moments[name] = at;
  nlohmann::json requests = nlohmann::json::array();
  for (const auto& [uri, at] : recorded().requests) requests.push_back({{"uri", uri}, {"ms", at}});
  return {{"moments", moments}, {"requests", requests}};
}

}  // namespace tavix::test_hook
