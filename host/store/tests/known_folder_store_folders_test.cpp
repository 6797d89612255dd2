// The Windows folder seam: the user's known folders, and paths that are UTF-16
// inside and UTF-8 in every text the page sees.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "file_layer.h"
#include <knownfolders.h>

#include "known_folder_store_folders.h"
#include "mirrored_write.h"
#include "store_environment.h"
#include "store_paths.h"
#include "store_sandbox.h"
#include "windows_text.h"

namespace tavix::store {
namespace {

namespace fs = std::filesystem;

// An unset variable gives an empty path, which cannot equal a folder the shell located, so the
// comparison fails instead of reading a null pointer.
fs::path environment_folder(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value ? fs::path(value) : fs::path();
}

TEST(KnownFolders, SystemEnvironmentUsesTheUsersAppDataFolders) {
  const auto& folders = system_store_environment().folders;
  const auto roaming = folders.roaming_app_data();
  const auto local = folders.local_app_data();
  ASSERT_TRUE(roaming.has_value()) << roaming.error();
  ASSERT_TRUE(local.has_value()) << local.error();
  // The shell's answer is checked against the variables Windows sets for the same user, an
  // independent source for the same two folders.
  EXPECT_EQ(*roaming, environment_folder(L"APPDATA"));
  EXPECT_EQ(*local, environment_folder(L"LOCALAPPDATA"));
  EXPECT_NE(*roaming, *local);
}

TEST(KnownFolders, AFolderTheShellCannotGiveCarriesTheShellsReason) {
  // The injected lookup stands in for the shell and ignores the id it is asked for, so both
  // folders fail and the text shows that roaming is reported. The code does not fit a positive
  // 32-bit integer: the cast makes it -2147024891, yet the message must print it as 0x80070005.
  const KnownFolderStoreFolders folders([](const GUID&) -> std::expected<fs::path, std::int32_t> {
    return std::unexpected(static_cast<std::int32_t>(0x80070005));  // E_ACCESSDENIED
  });
  const auto paths = resolve_store_paths(folders, "cabin-activation-v1.json");
  ASSERT_FALSE(paths.has_value());
  EXPECT_TRUE(paths.error().starts_with("无法定位学习舱漫游存储目录：")) << paths.error();
  EXPECT_TRUE(paths.error().ends_with(" (HRESULT 0x80070005)")) << paths.error();
  // The middle of the text must be a real system message for the code, not the placeholder for one
  // that could not be looked up.
  EXPECT_FALSE(paths.error().find("unknown error") != std::string::npos) << paths.error();
}

TEST(KnownFolders, StorePathsJoinWithBackslashesAndReadAsUtf8) {
  // Answers by folder id, so swapped requests for roaming and local would show up in the paths
  // below.
  const KnownFolderStoreFolders folders([](const GUID& id) -> std::expected<fs::path, std::int32_t> {
    return fs::path(IsEqualGUID(id, FOLDERID_RoamingAppData) ? L"C:\\Users\\\u5B66\u751F\\AppData\\Roaming"
                                                             : L"C:\\Users\\\u5B66\u751F\\AppData\\Local");
  });
  const auto paths = resolve_store_paths(folders, "cabin-installation-v1.txt");
  ASSERT_TRUE(paths.has_value()) << paths.error();
  ASSERT_EQ(paths->size(), 2u);
  // U+5B66 becomes E5 AD A6 and U+751F becomes E7 94 9F. Spelling out the bytes keeps the check
  // independent of the code page that a narrow conversion might use.
  EXPECT_EQ(path_text((*paths)[0]),
            "C:\\Users\\\xE5\xAD\xA6\xE7\x94\x9F\\AppData\\Roaming\\com.velmo.durvo.cabin\\cabin-installation-v1.txt");
  EXPECT_EQ(path_text((*paths)[1]),
            "C:\\Users\\\xE5\xAD\xA6\xE7\x94\x9F\\AppData\\Local\\com.velmo.durvo.cabin\\cabin-installation-v1.txt");
}

TEST(KnownFolders, AFailureTextCarriesANameBeyondTheBasicPlaneAsUtf8) {
  testing::StoreSandbox sandbox;
  // U+1F4DA (books): a surrogate pair in UTF-16, four bytes in UTF-8.
  const fs::path folder = sandbox.root() / fs::path(L"\u5B66\u4E60\u8231-\U0001F4DA");
  // With a single path there is no second copy to succeed, so its failure becomes the error of the
  // whole write.
  const std::vector<fs::path> paths{folder / "cabin-installation-v1.txt"};
  fs::create_directories(paths[0]);  // a folder where the file belongs
  const auto written = mirrored_write(paths, "abc", "学习舱本机标识");
  ASSERT_FALSE(written.has_value());
  const std::string expected_name = "\xE5\xAD\xA6\xE4\xB9\xA0\xE8\x88\xB1-\xF0\x9F\x93\x9A";
  // The separators on both sides pin the complete folder name, so a lost half of the surrogate
  // pair or a replacement character would fail. A search is used because the sandbox root in front
  // of it is not spelled out here.
  EXPECT_NE(written.error().find("\\" + expected_name + "\\cabin-installation-v1.txt："), std::string::npos)
      << written.error();
}

}  // namespace
}  // namespace tavix::store
