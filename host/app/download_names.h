#pragma once
// The name an exported file is placed under in the download folder: the
// suggested name reduced to a plain file name, with " (n)" before the
// extension while that name is taken. A name is claimed by an attempt that
// refuses to replace anything, so there is no check that can go stale before
// the write; when every name is taken the file is not placed at all.

#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace tavix::app {

inline constexpr int kMostNumberedNames = 9999;

// The suggested name without any folder part; "download" when nothing is left.
std::string plain_file_name(std::string_view suggested);

// `plain` for n = 0, else "stem (n).ext" (a leading dot is not an extension).
std::string numbered_file_name(std::string_view plain, int n);

// One attempt to put the file under a name.
enum class PlaceResult { placed, taken, failed };
struct PlaceAttempt {
  PlaceResult result;
  std::string reason;  // for `failed`: what the file layer said
};

inline constexpr std::string_view kEveryNameTaken = "下载文件夹中同名文件过多";

// Tries the plain name, then "stem (1).ext" ... "stem (9999).ext", in order,
// until one attempt places the file. Answers the name it was placed under, or
// the reason it was not: the first failure other than a taken name, or
// kEveryNameTaken.
std::expected<std::string, std::string> place_under_free_name(
    std::string_view suggested, const std::function<PlaceAttempt(const std::string& name)>& attempt);

}  // namespace tavix::app
