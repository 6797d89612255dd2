#include "web_profile.h"

#include <string>

namespace tavix::shell {

GObjectPtr<WebKitWebContext> make_web_context(std::string_view identifier) {
  const std::string folder(identifier);
  GCharPtr data_dir(g_build_filename(g_get_user_data_dir(), folder.c_str(), "webview", nullptr));
  GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), folder.c_str(), "webview", nullptr));
  auto manager = adopt(webkit_website_data_manager_new("base-data-directory", data_dir.get(), "base-cache-directory",
                                                       cache_dir.get(), nullptr));
  auto context = adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
  // One document, no browsing history: keep the memory caches small.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

}  // namespace tavix::shell
