#pragma once
// The application context: everything the host needs to open the booth,
// compiled into the program and built once at start.

#include <expected>
#include <map>
#include <string>
#include <string_view>

#include "assets/asset_set.h"
#include "window_config.h"

namespace tavix::app {

struct AppContext {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::string_view cloud_origin;
  WindowConfig main_window;
  assets::AssetSet asset_set;
  std::string content_policy;                                     // the policy before any hash is added
  std::map<std::string, std::string, std::less<>> page_policies;  // HTML key -> header text
};

// Builds the context from the embedded asset set. Fails when the set lacks the
// start page or the cloud origin setting is not an origin.
std::expected<AppContext, std::string> build_app_context();

// Same, for a given asset set (used by tests).
std::expected<AppContext, std::string> build_app_context(const assets::AssetSet& set, std::string_view cloud_origin);

}  // namespace tavix::app
