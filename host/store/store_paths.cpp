/*
 * Builds the candidate paths of one store file under the roaming and local application-data
 * folders. Both folders must be known, even though a single path could be enough.
 */
#include "store_paths.h"

#include "store_texts.h"

namespace tavix::store {

std::expected<std::vector<std::filesystem::path>, std::string> resolve_store_paths(const StoreFolders& folders,
                                                                                   std::string_view file_name) {
  const auto roaming = folders.roaming_app_data();
  if (!roaming) return std::unexpected(std::string(texts::kRoamingFolderUnknown) + roaming.error());
  const auto local = folders.local_app_data();
  if (!local) return std::unexpected(std::string(texts::kLocalFolderUnknown) + local.error());

  std::vector<std::filesystem::path> paths{*roaming / kAppIdentifier / file_name};
  auto local_path = *local / kAppIdentifier / file_name;
  // Compared as text after normalising, without touching the disk: "/a/./b" equals "/a/b", but two
  // linked folders still count as two paths.
  if (local_path.lexically_normal() != paths.front().lexically_normal()) paths.push_back(std::move(local_path));
  return paths;
}

}  // namespace tavix::store
