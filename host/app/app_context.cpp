/*
 * Turns an asset set and a cloud origin into the context the host runs on. Both inputs are checked
 * before anything is built, so a bad one yields an error text and no half-filled context. The
 * header of each page is worked out here once, and answer_local_request later finds it by asset
 * key.
 */
#include "app_context.h"

#include "app/app_identity.h"
#include "assets/asset_lookup.h"
#include "local_origin.h"
#include "policy/content_policy.h"
#include "uri_parts.h"

namespace tavix::app {
namespace {

constexpr WindowConfig kMainWindow{
    .label = "main",
    .title = "Tavix · 学习舱",
    .width = 1440,
    .height = 900,
    .min_width = 1024,
    .min_height = 700,
    .maximized = true,
    .fullscreen = false,
    .resizable = true,
    .decorated = true,
    .start_uri = kStartUri,
};

// A trailing slash alone already makes the path non-empty, so it is refused; an explicit port is
// accepted.
bool is_bare_origin(std::string_view origin) {
  auto uri = parse_uri(origin);
  if (!uri) return false;
  return (uri->scheme == "https" || uri->scheme == "http") && uri->host && !uri->host->empty() && !uri->userinfo &&
         uri->path.empty() && !uri->query && !uri->fragment;
}

}  // namespace

std::expected<AppContext, std::string> build_app_context(const assets::AssetSet& set, std::string_view cloud_origin) {
  if (!is_bare_origin(cloud_origin))
    return std::unexpected("the cloud origin \"" + std::string(cloud_origin) + "\" is not an origin");
  bool has_start_page = false;
  for (const auto& asset : set.assets) has_start_page = has_start_page || asset.key == "/index.html";
  if (!has_start_page) return std::unexpected(std::string("the asset set has no start page"));

  // `cloud_origin` is kept as a view: the text behind it must outlive the context.
  AppContext context{
      .product_name = kProductName,
      .version = kVersion,
      .identifier = kIdentifier,
      .cloud_origin = cloud_origin,
      .main_window = kMainWindow,
      .asset_set = set,
      .content_policy = policy::base_content_policy(cloud_origin),
      .page_policies = {},
  };
  for (const auto& asset : set.assets) {
    // Keys that are not pages get no entry, which answer_local_request relies on: it looks up a
    // policy for pages only.
    if (!assets::is_page(asset.key)) continue;
    context.page_policies.emplace(
        std::string(asset.key),
        policy::page_policy_header(context.content_policy, set.global_script_hashes, asset.page_script_hashes));
  }
  return context;
}

}  // namespace tavix::app
