#include "main_window.h"

#include <string>
#include <utility>

#include "bridge/page_bridge_script.h"
#include "gobject_ptr.h"
#include "render_mode.h"
#include "window_icon.h"

namespace tavix::shell {
namespace {

WebKitWebView* new_view(WebKitWebContext* web_context) {
  auto settings = adopt(webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE, "enable-write-console-messages-to-stdout", FALSE,
      "javascript-can-open-windows-automatically", FALSE, "media-playback-requires-user-gesture", FALSE,
      "hardware-acceleration-policy", acceleration_policy_for_this_machine(), nullptr));
  auto content = adopt(webkit_user_content_manager_new());
  // The cloud's player in the player frame starts the clips and the calm music
  // by itself, with nobody at the booth pressing play; the engine's default
  // would let a frame play only muted until someone clicks.
  auto policies = adopt(webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "settings", settings.get(),
                                      "user-content-manager", content.get(), "website-policies", policies.get(),
                                      nullptr));
}

}  // namespace

MainWindow::MainWindow(WebKitWebContext* web_context, const app::AppContext& context)
    : context_(context),
      window_(retain(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)))),
      view_(GObjectPtr<WebKitWebView>(WEBKIT_WEB_VIEW(g_object_ref_sink(new_view(web_context))))) {
  GtkWindow* window = window_.get();
  const auto& config = context.main_window;
  gtk_window_set_title(window, std::string(config.title).c_str());
  gtk_window_set_default_size(window, config.width, config.height);
  GdkGeometry minimum{};
  minimum.min_width = config.min_width;
  minimum.min_height = config.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(window, config.resizable);
  gtk_window_set_decorated(window, config.decorated);
  gtk_window_set_role(window, std::string(config.label).c_str());

  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view_.get()));
  controls_ = std::make_unique<WindowControls>(window);
  bridge_ = std::make_unique<PageBridge>(view_.get(), *controls_, context);
  refusals_ = std::make_unique<PageRefusals>(view_.get());
  guard_ = std::make_unique<NavigationGuard>(view_.get(), std::string(config.start_uri), [this](std::string reason) {
    // The page keeps crashing: end the event loop, and the program with it.
    failure_ = std::move(reason);
    gtk_main_quit();
  });
  watchdog_ = std::make_unique<PageWatchdog>(view_.get(), std::string(bridge::kHostWorld),
                                             [this] { guard_->page_ended(PageEnd::unresponsive); });
  visits_ = std::make_unique<VisitMemory>(view_.get(), [this] {
    webkit_web_view_terminate_web_process(view_.get());
    guard_->page_ended(PageEnd::replaced);
  });

  // Closing the window ends the program.
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
}

MainWindow::~MainWindow() {
  visits_.reset();
  watchdog_.reset();
  guard_.reset();
  refusals_.reset();
  bridge_.reset();
  controls_.reset();
}

void MainWindow::open() {
  const auto& config = context_.main_window;
  GtkWindow* window = window_.get();
  if (config.maximized) gtk_window_maximize(window);
  if (config.fullscreen) gtk_window_fullscreen(window);
  gtk_widget_show_all(GTK_WIDGET(window));
  gtk_window_present(window);
  webkit_web_view_load_uri(view_.get(), std::string(config.start_uri).c_str());
  // Decoding the six icon sizes takes tens of milliseconds that the first
  // screen does not wait for: done once the loop is idle, while the page
  // process starts.
  icon_ = SourceGuard(g_idle_add(
      [](gpointer self) -> gboolean {
        auto* main_window = static_cast<MainWindow*>(self);
        main_window->icon_.release();
        set_window_icon(main_window->window());
        return G_SOURCE_REMOVE;
      },
      this));
}

}  // namespace tavix::shell
