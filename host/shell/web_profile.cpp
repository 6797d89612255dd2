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
// garbage) from a third of this on and harder from half of it, whatever the
// machine's memory: by default the engine would take a share of the installed
// memory, up to 3 GiB. A page process of the booth holds about 60 to 150 MiB
// of its own memory through a day of visits, so these never fire in normal
// running; they cap the page should anything (the player frame, say) keep
// growing. The page process is never killed for its memory.
constexpr unsigned kPageMemoryLimitMiB = 512;
constexpr double kConservativeShare = 0.33;
constexpr double kStrictShare = 0.5;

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
