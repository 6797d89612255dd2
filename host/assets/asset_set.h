#pragma once
// The booth's web asset set as compiled into the program: every content is
// stored Brotli-compressed, and each HTML page carries the policy hash sources
// of its inline scripts. The table itself is generated when the program is
// built (see host/tools/embed_assets.cpp).

#include <cstddef>
#include <span>
#include <string_view>

namespace tavix::assets {

struct EmbeddedAsset {
  std::string_view key;                                  // begins with "/"
  std::span<const unsigned char> brotli;                 // compressed content
  std::size_t plain_size;                                // size once decompressed
  std::span<const std::string_view> page_script_hashes;  // HTML pages only, document order
};

struct AssetSet {
  std::span<const EmbeddedAsset> assets;
  std::span<const std::string_view> global_script_hashes;  // one per script file
};

// The set generated from the staged web assets.
AssetSet embedded_asset_set();

}  // namespace tavix::assets
