/*
 * Serves a JSON-lines protocol on an inherited descriptor, driven by GLib callbacks. The hook made
 * from the arguments builds a ControlChannel for a window, and its constructor connects the
 * descriptor, the WebKit signals and the observers. Incoming lines go from on_readable() to
 * handle(), which answers at once or, for evaluate and snapshot, when WebKit's asynchronous call
 * finishes. Answers and events share one stream through send(), so events may arrive between a
 * request and its answer, and answers are matched by id.
 */
#include "control_channel.h"

#include <gdk/gdkx.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "shell/gobject_ptr.h"
#include "shell/signal_connection.h"
#include "start_marks.h"

namespace tavix::test_hook {
namespace {

using nlohmann::json;
using shell::adopt;
using shell::GCharPtr;
using shell::GErrorPtr;

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileClose>;

struct ChannelUnref {
  void operator()(GIOChannel* channel) const noexcept { g_io_channel_unref(channel); }
};

class ControlChannel {
 public:
  // The watch, the signal handlers and the observers all receive a raw `this`, so the object must
  // stay at one address and be alive whenever they run.
  ControlChannel(int fd, shell::MainWindow& window, shell::Downloads& downloads)
      : window_(window.window()), view_(window.view()) {
    channel_.reset(g_io_channel_unix_new(fd));
    // The channel takes over the descriptor: dropping the last reference closes it.
    g_io_channel_set_close_on_unref(channel_.get(), TRUE);
    // A null encoding passes bytes through unchanged, so GLib neither converts nor checks them;
    // bad bytes are left to the JSON code.
    g_io_channel_set_encoding(channel_.get(), nullptr, nullptr);
    watch_ = shell::SourceGuard(
        g_io_add_watch(channel_.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), on_readable, this));
    handlers_.emplace_back(view_, "load-changed", G_CALLBACK(on_load), this);
    watch_start(window_, view_);
    // Connected after the host's own handlers: these run only when the host
    // let the engine go on to show the thing.
    handlers_.emplace_back(view_, "print", G_CALLBACK(on_print), this);
    handlers_.emplace_back(view_, "context-menu", G_CALLBACK(on_context_menu), this);
    handlers_.emplace_back(view_, "script-dialog", G_CALLBACK(on_script_dialog), this);
    handlers_.emplace_back(view_, "run-file-chooser", G_CALLBACK(on_file_chooser), this);
    window.guard().observe([this](shell::PageEnd why, bool reloaded) {
      send({{"event", "page-ended"}, {"why", shell::page_end_name(why)}, {"reloaded", reloaded}});
    });
    downloads.observe([this](const shell::DownloadOutcome& outcome) {
      if (outcome.placed)
        send({{"event", "download"}, {"ok", true}, {"path", outcome.path}});
      else
        send({{"event", "download"}, {"ok", false}, {"error", outcome.error}});
    });
    downloads.probe_placing(
        [this](const std::filesystem::path& folder, const std::string& name) { plant(folder, name); });
    // A window that is already mapped may not send another map-event, so readiness is announced
    // directly.
    if (gtk_widget_get_mapped(GTK_WIDGET(window_)))
      announce_ready();
    else
      handlers_.emplace_back(window_, "map-event", G_CALLBACK(on_mapped), this, G_CONNECT_SWAPPED);
  }

 private:
  void send(const json& message) {
    // The replace handler writes U+FFFD for bytes that are not UTF-8, where the default would
    // throw. Line breaks inside strings are escaped, so the appended one is the only one in the
    // message.
    const std::string line = message.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    gsize written = 0;
    g_io_channel_write_chars(channel_.get(), line.data(), static_cast<gssize>(line.size()), &written, nullptr);
    // The channel buffers what is written; without the flush the driver could wait for an answer
    // that has not left the process.
    g_io_channel_flush(channel_.get(), nullptr);
  }

  std::uint64_t xid() const {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    // 0 means there is no X11 window to name: the widget has no GdkWindow yet, or GDK runs on
    // another backend.
    return gdk && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_window_get_xid(gdk) : 0;
  }

  void announce_ready() {
    // The window can be mapped again after being hidden, but the driver hears "ready" once.
    if (ready_) return;
    ready_ = true;
    send({{"event", "ready"}, {"xid", xid()}, {"pid", getpid()}});
  }

  // G_CONNECT_SWAPPED passes the user data first, which is why self comes before the event here.
  static gboolean on_mapped(gpointer self, GdkEvent*) {
    static_cast<ControlChannel*>(self)->announce_ready();
    return FALSE;
  }

  static void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    // load-changed also fires when a load starts, is redirected or is committed.
    if (event != WEBKIT_LOAD_FINISHED) return;
    const char* uri = webkit_web_view_get_uri(view);
    static_cast<ControlChannel*>(self)->send({{"event", "load"}, {"uri", uri ? uri : ""}});
  }

  // The handlers that call this return FALSE, which leaves the signal unhandled so that WebKit
  // goes on with its default action.
  void shown(const char* what) { send({{"event", "shown"}, {"what", what}}); }
  static gboolean on_print(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
    static_cast<ControlChannel*>(self)->shown("print");
    return FALSE;
  }
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer self) {
    static_cast<ControlChannel*>(self)->shown("context-menu");
    return FALSE;
  }
  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog*, gpointer self) {
    static_cast<ControlChannel*>(self)->shown("script-dialog");
    return FALSE;
  }

  static gboolean on_file_chooser(WebKitWebView*, WebKitFileChooserRequest*, gpointer self) {
    static_cast<ControlChannel*>(self)->shown("file-chooser");
    return FALSE;
  }

  // Puts what the driver asked for at the name a finished download is about
  // to be placed under: the race between choosing a name and writing to it.
  void plant(const std::filesystem::path& folder, const std::string& name) {
    if (!planting_) return;
    // The request is taken and cleared before use, so it affects one placement only.
    const json what = *planting_;
    planting_.reset();
    const auto at = folder / name;
    std::error_code error;
    if (what.value("kind", "") == "symlink") {
      std::filesystem::create_symlink(what.value("target", ""), at, error);
    } else {
      const std::string content = what.value("content", "");
      // The "x" makes fopen() fail when the name already exists instead of overwriting that file.
      UniqueFile file(std::fopen(at.c_str(), "wx"));
      if (file) std::fwrite(content.data(), 1, content.size(), file.get());
    }
    send({{"event", "planted"}, {"path", at.string()}, {"ok", !error}});
  }

  static gboolean on_readable(GIOChannel* source, GIOCondition condition, gpointer self) {
    auto* channel = static_cast<ControlChannel*>(self);
    // Input is tested before hang-up, so lines sent just before the driver closed its end are
    // still handled; the end of file then shows up in the loop.
    if (condition & G_IO_IN) {
      while (true) {
        GCharPtr line;
        gsize length = 0;
        char* raw = nullptr;
        GIOStatus status = g_io_channel_read_line(source, &raw, &length, nullptr, nullptr);
        line.reset(raw);
        if (status == G_IO_STATUS_NORMAL && line) {
          channel->handle(std::string_view(line.get(), length));
          // One read can pull several lines into the channel's buffer, where polling the
          // descriptor no longer shows them, so the loop goes on while the buffer holds data.
          if (g_io_channel_get_buffer_condition(source) & G_IO_IN) continue;
          break;
        }
        if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR) {
          channel->closed();
          return G_SOURCE_REMOVE;
        }
        break;
      }
      return G_SOURCE_CONTINUE;
    }
    channel->closed();
    return G_SOURCE_REMOVE;
  }

  void closed() {
    // on_readable() returns G_SOURCE_REMOVE right after this, which removes the source, so the
    // guard must give up its id.
    watch_.release();
    // The driver is gone: do not outlive it.
    gtk_window_close(window_);
  }

  void handle(std::string_view line) {
    // With exceptions turned off, malformed text comes back as a discarded value. Such lines, and
    // JSON that is not an object, are dropped without an answer.
    auto request = json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return;
    const json id = request.value("id", json());
    const std::string op = request.value("op", "");
    if (op == "evaluate") {
      evaluate(id, request.value("source", "undefined"));
    } else if (op == "snapshot") {
      snapshot(id, request.value("path", ""));
    } else if (op == "plantAtNextPlacement") {
      // The answer below only confirms that the request is stored; the "planted" event follows at
      // the placement. A second request before then replaces the first.
      planting_ = request;
      send({{"id", id}, {"ok", true}});
    } else if (op == "marks") {
      send({{"id", id}, {"ok", true}, {"value", start_marks()}});
    } else if (op == "state") {
      const char* uri = webkit_web_view_get_uri(view_);
      send({{"id", id}, {"ok", true}, {"value", {{"uri", uri ? uri : ""}, {"xid", xid()}, {"pid", getpid()}}}});
    } else {
      send({{"id", id}, {"ok", false}, {"error", "unknown op " + op}});
    }
  }

  // Carries the channel and a copy of the id to the callback, which runs after handle() has
  // returned.
  struct Pending {
    ControlChannel* channel;
    json id;
  };

  void evaluate(const json& id, const std::string& source) {
    // The page's answer is passed back as JSON text so any JSON-able value
    // (including promises' results) survives.
    const std::string body = "const value = await (\n" + source + "\n);\nreturn JSON.stringify({ value });";
    webkit_web_view_call_async_javascript_function(
        view_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* object, GAsyncResult* result, gpointer data) {
          // Takes back the ownership released at the call, so the request is freed on each return.
          std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
          GError* raw_error = nullptr;
          auto value =
              adopt(webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(object), result, &raw_error));
          GErrorPtr error(raw_error);
          if (!value) {
            pending->channel->send({{"id", pending->id}, {"ok", false}, {"error", error ? error->message : "failed"}});
            return;
          }
          GCharPtr text(jsc_value_to_string(value.get()));
          auto parsed = json::parse(text ? text.get() : "{}", nullptr, false);
          if (parsed.is_discarded()) parsed = json::object();
          // JSON.stringify() leaves out an undefined member: a source of "undefined" gives the
          // text {} and the answer carries null.
          pending->channel->send({{"id", pending->id}, {"ok", true}, {"value", parsed.value("value", json())}});
        },
        std::make_unique<Pending>(Pending{this, id}).release());
  }

  void snapshot(const json& id, const std::string& path) {
    struct SnapshotPending {
      ControlChannel* channel;
      json id;
      std::string path;
    };
    webkit_web_view_get_snapshot(
        view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* object, GAsyncResult* result, gpointer data) {
          std::unique_ptr<SnapshotPending> pending(static_cast<SnapshotPending*>(data));
          GError* raw_error = nullptr;
          cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(object), result, &raw_error);
          GErrorPtr error(raw_error);
          if (!surface) {
            pending->channel->send({{"id", pending->id}, {"ok", false}, {"error", error ? error->message : "failed"}});
            return;
          }
          // The file is written before the answer goes out, so the driver can open it as soon as
          // it reads "ok".
          auto status = cairo_surface_write_to_png(surface, pending->path.c_str());
          cairo_surface_destroy(surface);
          if (status == CAIRO_STATUS_SUCCESS)
            pending->channel->send({{"id", pending->id}, {"ok", true}});
          else
            pending->channel->send({{"id", pending->id}, {"ok", false}, {"error", cairo_status_to_string(status)}});
        },
        std::make_unique<SnapshotPending>(SnapshotPending{this, id, path}).release());
  }

  GtkWindow* window_;
  WebKitWebView* view_;
  // Members are destroyed in reverse order, so the handlers and the watch go before the channel
  // they use.
  std::unique_ptr<GIOChannel, ChannelUnref> channel_;
  shell::SourceGuard watch_;
  std::vector<shell::SignalConnection> handlers_;
  std::optional<json> planting_;
  bool ready_ = false;
};

}  // namespace

shell::OpenHook control_hook_from_arguments(int argc, char** argv) {
  constexpr std::string_view kFlag = "--test-control-fd=";
  int fd = -1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // When the flag is repeated, the last one counts.
    if (arg.starts_with(kFlag)) fd = std::atoi(std::string(arg.substr(kFlag.size())).c_str());
  }
  if (fd < 0) return {};
  return [fd](shell::MainWindow& window, shell::Downloads& downloads) -> std::shared_ptr<void> {
    // shared_ptr<void> hides the type but keeps the right deleter, so the channel lives as long as
    // the holder keeps the pointer.
    return std::make_shared<ControlChannel>(fd, window, downloads);
  };
}

}  // namespace tavix::test_hook
