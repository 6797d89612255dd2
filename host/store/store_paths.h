#pragma once
// The store paths of a file: in the roaming store folder, then in the local
// one (only once when both are the same file).

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store_folders.h"

namespace tavix::store {

// The folder under each application-data folder that holds the booth's files.
inline constexpr std::string_view kAppIdentifier = "com.velmo.durvo.cabin";

// Nothing is created on disk. Fails with the folder texts, the roaming folder
// first (the local one is then not asked for).
std::expected<std::vector<std::filesystem::path>, std::string> resolve_store_paths(const StoreFolders& folders,
                                                                                   std::string_view file_name);

}  // namespace tavix::store
