// The floor of the booth's start-up: the least a WebKitGTK program does to
// show the booth's screen document. Same engine, same "tavix://localhost"
// scheme serving the staged asset files from memory, the same rendering
// choice for a machine without a GPU; no page bridge, no navigation guard, no
// window icon, no content policy, no profile set-up (the engine's default
// context). Bench only: never shipped, never part of the tests.
//
//   tavix-floor <staged web folder>
//
// Prints JSON lines on standard output, wall-clock milliseconds:
//   {"mark":"<name>","ms":N}              main entered, window shown, load started
//   {"request":"<uri>","ms":N}            each request of the scheme, as it is served
//   {"timing":{navigationStart,responseEnd,firstScript}}   once the page has loaded
// and runs until it is killed or its window is closed.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace {

struct GObjectUnref {
  void operator()(gpointer object) const noexcept {
    if (object) g_object_unref(object);
  }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
  void operator()(GError* error) const noexcept {
    if (error) g_error_free(error);
  }
};

using Assets = std::map<std::string, std::string, std::less<>>;

double now_ms() { return static_cast<double>(g_get_real_time()) / 1000.0; }

void mark(const char* name) {
  std::printf("{\"mark\":\"%s\",\"ms\":%.3f}\n", name, now_ms());
  std::fflush(stdout);
}

Assets read_folder(const std::filesystem::path& folder) {
  Assets assets;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    assets.emplace("/" + entry.path().filename().string(),
                   std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  }
  return assets;
}

std::string_view mime_type(std::string_view key) {
  if (key.ends_with(".html")) return "text/html";
  if (key.ends_with(".css")) return "text/css";
  if (key.ends_with(".js")) return "text/javascript";
  if (key.ends_with(".webp")) return "image/webp";
  return "application/octet-stream";
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& assets = *static_cast<const Assets*>(data);
  std::printf("{\"request\":\"%s\",\"ms\":%.3f}\n", webkit_uri_scheme_request_get_uri(request), now_ms());
  std::fflush(stdout);
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  if (path.empty() || path == "/") path = "/index.html";
  auto found = assets.find(path);
  if (found == assets.end()) found = assets.find(std::string_view("/index.html"));
  if (found == assets.end()) {
    std::unique_ptr<GError, GErrorFree> error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such file"));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  const std::string& content = found->second;
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(content.data(), content.size(), nullptr));
  webkit_uri_scheme_request_finish(request, stream.get(), static_cast<gint64>(content.size()),
                                   std::string(mime_type(found->first)).c_str());
}

bool has_render_node() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

constexpr const char* kTimingSource = R"(
  const nav = performance.getEntriesByType('navigation')[0];
  JSON.stringify(nav ? { navigationStart: performance.timeOrigin,
                         responseEnd: performance.timeOrigin + nav.responseEnd,
                         firstScript: performance.timeOrigin + nav.domInteractive } : null);
)";

void print_timing(GObject* view, GAsyncResult* result, gpointer) {
  GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr));
  if (!value) return;
  char* text = jsc_value_to_string(value.get());
  std::printf("{\"timing\":%s}\n", text ? text : "null");
  std::fflush(stdout);
  g_free(text);
}

void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_STARTED) mark("load started");
  if (event == WEBKIT_LOAD_FINISHED)
    webkit_web_view_evaluate_javascript(view, kTimingSource, -1, nullptr, nullptr, nullptr, print_timing, nullptr);
}

gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer) {
  mark("window shown");
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  mark("main entered");
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <staged web folder>\n", argv[0]);
    return 2;
  }
  const Assets assets = read_folder(argv[1]);

  // The booth's choice for a machine without a GPU, so both paint alike.
  const bool gpu = has_render_node();
  if (!gpu) {
    g_setenv("GDK_GL", "disable", FALSE);
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  }
  gtk_init(nullptr, nullptr);

  GObjectPtr<WebKitWebContext> context(webkit_web_context_new());
  webkit_web_context_register_uri_scheme(context.get(), "tavix", serve, const_cast<Assets*>(&assets), nullptr);
  GObjectPtr<WebKitSettings> settings(webkit_settings_new_with_settings(
      "hardware-acceleration-policy",
      gpu ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr));

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  gtk_window_maximize(GTK_WINDOW(window));
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "settings", settings.get(), nullptr));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(view, "tavix://localhost/index.html");
  gtk_main();
  return 0;
}
