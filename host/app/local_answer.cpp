/*
 * Answers a request in steps that each may end it with an error: address to path, path to asset,
 * asset to plain bytes, and for a page its prepared policy header.
 */
#include "local_answer.h"

#include "assets/asset_lookup.h"
#include "assets/brotli_decode.h"
#include "local_origin.h"

namespace tavix::app {

std::expected<LocalAnswer, std::string> answer_local_request(const AppContext& context, std::string_view uri) {
  auto path = local_request_path(uri);
  if (!path) return std::unexpected(std::string("not an address of the booth"));
  auto found = assets::find_asset(context.asset_set, *path);
  if (!found) return std::unexpected(std::string("no such asset"));
  auto plain = assets::brotli_decompress(found->asset->brotli, found->asset->plain_size);
  if (!plain) return std::unexpected(plain.error());
  // The type follows the key that was found, not the path asked for, since the lookup may fall
  // back to another asset.
  LocalAnswer answer{found->key, assets::mime_type_for(found->key), std::nullopt, std::move(*plain)};
  if (assets::is_page(found->key)) {
    auto policy = context.page_policies.find(found->key);
    // A page is refused rather than served without its policy.
    if (policy == context.page_policies.end()) return std::unexpected(std::string("page without a content policy"));
    answer.content_policy = policy->second;
  }
  return answer;
}

}  // namespace tavix::app
