#pragma once
// Where an exported file is written: the user's download folder, under the
// suggested name reduced to a plain file name, with " (n)" before the
// extension when that name is taken.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tavix::app {

// The suggested name without any folder part; "download" when nothing is left.
std::string plain_file_name(std::string_view suggested);

// The first of name, "stem (1).ext", ... "stem (9999).ext" for which `taken`
// is false; the plain name when every one of them is taken.
std::filesystem::path free_download_path(const std::filesystem::path& folder, std::string_view name,
                                         const std::function<bool(const std::filesystem::path&)>& taken);

}  // namespace tavix::app
