/*
 * Tries every path whatever happened to the ones before it, so one bad folder does not keep the
 * other copies from being written.
 */
#include "mirrored_write.h"

#include <vector>

#include "file_layer.h"
#include "store_texts.h"

namespace tavix::store {

namespace {

std::expected<void, std::string> write_one_copy(const std::filesystem::path& path, std::string_view bytes) {
  if (!path.has_parent_path()) return std::unexpected(std::string(texts::kInvalidStoragePath));
  // Runs before the write so that a first save can succeed in a folder that does not exist yet; a
  // failure here becomes this path's cause.
  if (auto created = create_folder_tree(path.parent_path()); !created) return created;
  return write_file_in_place(path, bytes);
}

}  // namespace

std::expected<void, std::string> mirrored_write(std::span<const std::filesystem::path> paths, std::string_view bytes,
                                                std::string_view store_label) {
  bool written = false;
  std::string causes;
  for (const auto& path : paths) {
    const auto outcome = write_one_copy(path, bytes);
    if (outcome) {
      written = true;
      continue;
    }
    if (!causes.empty()) causes += texts::kSemicolon;
    causes += path_text(path) + std::string(texts::kColon) + outcome.error();
  }
  // An empty list of paths also counts as a failure, with no cause after the colon.
  if (written) return {};
  return std::unexpected(std::string(texts::kSaveFailed) + std::string(store_label) + std::string(texts::kColon) +
                         causes);
}

}  // namespace tavix::store
