#include "download_names.h"

namespace tavix::app {
namespace {

constexpr int kMostNumberedNames = 9999;

}  // namespace

std::string plain_file_name(std::string_view suggested) {
  auto slash = suggested.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? suggested : suggested.substr(slash + 1));
  if (name.empty() || name == "." || name == "..") return "download";
  return name;
}

std::filesystem::path free_download_path(const std::filesystem::path& folder, std::string_view name,
                                         const std::function<bool(const std::filesystem::path&)>& taken) {
  const std::string plain = plain_file_name(name);
  std::filesystem::path candidate = folder / plain;
  if (!taken(candidate)) return candidate;
  // "report.json" -> "report (1).json"; a leading dot is not an extension.
  auto dot = plain.find_last_of('.');
  if (dot == 0 || dot == std::string::npos) dot = plain.size();
  const std::string stem = plain.substr(0, dot);
  const std::string extension = plain.substr(dot);
  for (int n = 1; n <= kMostNumberedNames; ++n) {
    candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    if (!taken(candidate)) return candidate;
  }
  // No name could be found free: the folder cannot be read, or the name is too
  // long for the file system. Answer anyway rather than search forever; the web
  // view never overwrites an existing file, so that download then fails.
  return folder / plain;
}

}  // namespace tavix::app
