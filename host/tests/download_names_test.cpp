// Where an exported file is written.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/download_names.h"

using tavix::app::free_download_path;
using tavix::app::plain_file_name;

TEST(DownloadNames, SuggestedNamesAreReducedToAPlainFileName) {
  struct Case {
    const char* suggested;
    const char* name;
  };
  const Case cases[] = {
      {"Tavix_学习舱验收_2026-01-01.json", "Tavix_学习舱验收_2026-01-01.json"},
      {"../../.bashrc", ".bashrc"},
      {"/etc/passwd", "passwd"},
      {"a\\b\\report.json", "report.json"},
      {"", "download"},
      {"..", "download"},
      {"dir/", "download"},
  };
  for (const auto& c : cases) EXPECT_EQ(plain_file_name(c.suggested), c.name) << c.suggested;
}

TEST(DownloadNames, TakenNamesGetANumberBeforeTheExtension) {
  std::set<std::string> taken;
  auto next = [&](const char* name) {
    auto path = free_download_path("/d", name, [&](const std::filesystem::path& p) { return taken.count(p) > 0; });
    taken.insert(path);
    return path.string();
  };
  EXPECT_EQ(next("report.json"), "/d/report.json");
  EXPECT_EQ(next("report.json"), "/d/report (1).json");
  EXPECT_EQ(next("report.json"), "/d/report (2).json");
  EXPECT_EQ(next("notes"), "/d/notes");
  EXPECT_EQ(next("notes"), "/d/notes (1)");
  EXPECT_EQ(next(".profile"), "/d/.profile");
  EXPECT_EQ(next(".profile"), "/d/.profile (1)");
  // A folder that cannot be read (or a name too long to check) still gets an
  // answer instead of an endless search that freezes the window.
  EXPECT_EQ(free_download_path("/d", "report.json", [](const std::filesystem::path&) { return true; }),
            "/d/report.json");
}
