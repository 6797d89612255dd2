/*
 * Resolves a request path by trying a fixed list of spellings in order, each compared exactly with
 * the keys of the set. The first hit wins, and its own key, not the requested text, is handed on,
 * so the suffix tests at the end judge what was found.
 */
#include "asset_lookup.h"

#include <array>
#include <string>
#include <utility>

namespace tavix::assets {
namespace {

const EmbeddedAsset* exact(const AssetSet& set, std::string_view key) {
  for (const auto& asset : set.assets)
    if (asset.key == key) return &asset;
  return nullptr;
}

bool ends_with(std::string_view text, std::string_view tail) {
  // The size test must come first: for a shorter text the subtraction would wrap around and substr
  // would throw.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::optional<FoundAsset> find_asset(const AssetSet& set, std::string_view path) {
  const std::string requested(path);
  // The last resort is named without a leading slash; it means the start page.
  const std::array<std::string, 4> candidates = {
      requested,
      requested + ".html",
      requested + "/index.html",
      "index.html",
  };
  for (const auto& candidate : candidates) {
    // A request for "about" is looked up as "/about", "/about.html", "/about/index.html" and then
    // "/index.html".
    const std::string key = candidate.starts_with('/') ? candidate : "/" + candidate;
    // "" + "/index.html" and "/" + "/index.html" both mean the start page.
    const std::string normalised = key.starts_with("//") ? key.substr(1) : key;
    if (const auto* asset = exact(set, normalised)) return FoundAsset{asset, asset->key};
  }
  // Reached only when the set has no "/index.html", since that is tried for every path.
  return std::nullopt;
}

std::string_view mime_type_for(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTypes = {{
      {".html", "text/html"},
      {".css", "text/css"},
      {".js", "text/javascript"},
      {".webp", "image/webp"},
  }};
  for (auto [extension, type] : kTypes)
    if (ends_with(key, extension)) return type;
  return "application/octet-stream";
}

bool is_page(std::string_view key) { return ends_with(key, ".html"); }

}  // namespace tavix::assets
