#include "web_profile.h"

#include <memory>
#include <string>

namespace tavix::shell {
namespace {

struct PressureSettingsFree {
  void operator()(WebKitMemoryPressureSettings* settings) const noexcept {
    webkit_memory_pressure_settings_free(settings);
  }
};

// Each page process sheds memory (drops dead cached resources, collects
// garbage) from a third of the limit on and harder from half of it, whatever
// the machine's memory: by default the engine would take a share of the
// installed memory, up to 3 GiB. Measured with the simulator's player over
// three visits, the booth's page process holds 200 to 230 MiB resident (100
// to 150 MiB of it its own, the rest the engine's shared libraries) on the
// code screen and during a visit alike, so the first two thresholds barely
// fire in normal running. At twice the limit, 1 GiB, the engine kills the
// page process (the host then brings the start page back, counted like a
// crash): about five times what an honest visit needs, and far below what a
// booth PC has, so a player that takes memory without end cannot run the
// machine out of it. The engine looks every 2 seconds instead of its default
// 30, so a fast-growing page is caught early.
constexpr unsigned kPageMemoryLimitMiB = 512;
constexpr double kConservativeShare = 0.33;
constexpr double kStrictShare = 0.5;
constexpr double kKillShare = 2.0;
constexpr double kLookEverySeconds = 2.0;

}  // namespace

GObjectPtr<WebKitWebContext> make_web_context(std::string_view identifier) {
  const std::string folder(identifier);
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), folder.c_str(), "webview", nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), folder.c_str(), "webview", nullptr));
  auto manager = adopt(webkit_website_data_manager_new("base-data-directory", data_dir.get(), "base-cache-directory",
                                                       cache_dir.get(), nullptr));

  std::unique_ptr<WebKitMemoryPressureSettings, PressureSettingsFree> pressure(webkit_memory_pressure_settings_new());
  webkit_memory_pressure_settings_set_memory_limit(pressure.get(), kPageMemoryLimitMiB);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure.get(), kConservativeShare);
  webkit_memory_pressure_settings_set_strict_threshold(pressure.get(), kStrictShare);
  webkit_memory_pressure_settings_set_kill_threshold(pressure.get(), kKillShare);
  webkit_memory_pressure_settings_set_poll_interval(pressure.get(), kLookEverySeconds);
  auto context = adopt(WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager.get(),
                                                       "memory-pressure-settings", pressure.get(), nullptr)));

  // One document all day, plus the cloud's player page and clips once per
  // visit. "Document viewer" would switch the page's memory cache off
  // altogether: the scripts the engine fetches ahead while the document is
  // still being read are then thrown away and fetched a second time when the
  // parser reaches them. "Document browser" keeps a small cache (and a small
  // disk cache for the cloud's files), without the web browser's large one.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  return context;
}

}  // namespace tavix::shell
