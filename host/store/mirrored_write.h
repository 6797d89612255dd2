#pragma once
// Writes the same bytes to every store path; one written copy is enough.

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tavix::store {

// Succeeds when at least one path was written (the other paths' causes are
// dropped). Otherwise fails with "无法保存" + store label + "：" + one cause per
// path (full path + "：" + reason) joined by "；".
std::expected<void, std::string> mirrored_write(std::span<const std::filesystem::path> paths, std::string_view bytes,
                                                std::string_view store_label);

}  // namespace tavix::store
