#pragma once
// Resolves a requested path of the local origin to an asset of the set:
// the path itself, then path + ".html", path + "/index.html", and finally
// "index.html". The key an asset is found under decides whether the answer is a
// page and which inline-script hashes apply.

#include <optional>
#include <string_view>

#include "asset_set.h"

namespace tavix::assets {

struct FoundAsset {
  const EmbeddedAsset* asset;
  std::string_view key;
};

// `path` is the path part of a request (no query, no fragment); empty and "/"
// reach "/index.html".
std::optional<FoundAsset> find_asset(const AssetSet& set, std::string_view path);

// "text/html" for .html, "text/css" for .css, "text/javascript" for .js,
// "image/webp" for .webp; anything else is served as bytes.
std::string_view mime_type_for(std::string_view key);

bool is_page(std::string_view key);

}  // namespace tavix::assets
