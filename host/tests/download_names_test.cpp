// Where an exported file is written.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/download_names.h"

using namespace tavix::app;

TEST(DownloadNames, SuggestedNamesAreReducedToAPlainFileName) {
  struct Case {
    const char* suggested;
    const char* name;
  };
  // Both slash and backslash separate folders, and only what follows the last one is kept. If that
  // is empty or "..", the name becomes "download"; a leading dot, as in ".bashrc", stays.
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
  struct Case {
    const char* plain;
    int n;
    const char* name;
  };
  // The number goes before the last dot, so "a.tar.gz" becomes "a.tar (2).gz". A dot at the very
  // start does not begin an extension, and number 0 leaves the name as it is.
  const Case cases[] = {
      {"report.json", 0, "report.json"},
      {"report.json", 1, "report (1).json"},
      {"report.json", 9999, "report (9999).json"},
      {"a.tar.gz", 2, "a.tar (2).gz"},
      {"notes", 1, "notes (1)"},
      {".profile", 1, ".profile (1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(numbered_file_name(c.plain, c.n), c.name) << c.plain << " " << c.n;
}

TEST(DownloadNames, PlacesUnderTheFirstNameItClaimsAndNeverFallsBack) {
  struct Case {
    const char* what;
    std::function<PlaceAttempt(const std::string&)> attempt;
    std::expected<std::string, std::string> outcome;
    int attempts;
  };
  // Makes an attempt that refuses free_at names and places the next: with 3, the plain name, (1)
  // and (2) are taken and (3) succeeds on the fourth call. The counter lives in the closure, so
  // each case can run only once.
  const auto taken_until = [](int free_at) {
    return [free_at, n = 0](const std::string&) mutable {
      return n++ == free_at ? PlaceAttempt{PlaceResult::placed, {}} : PlaceAttempt{PlaceResult::taken, {}};
    };
  };
  // The plain name is tried before the numbered ones, hence kMostNumberedNames + 1 attempts when
  // the search goes to its end.
  const Case cases[] = {
      {"a free name", taken_until(0), "报告.json", 1},
      {"the name and two numbers taken", taken_until(3), "报告 (3).json", 4},
      {"only the last number free", taken_until(kMostNumberedNames), "报告 (9999).json", kMostNumberedNames + 1},
      {"every name taken",
       [](const std::string&) {
         return PlaceAttempt{PlaceResult::taken, {}};
       },
       std::unexpected(std::string(kEveryNameTaken)), kMostNumberedNames + 1},
      {"a failure that is not a taken name ends the search",
       [](const std::string&) {
         // Another number would not cure this error, so its text is passed on after one attempt.
         return PlaceAttempt{PlaceResult::failed, "File name too long"};
       },
       std::unexpected(std::string("File name too long")), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> tried;
    auto outcome = place_under_free_name("../报告.json", [&](const std::string& name) {
      tried.push_back(name);
      return c.attempt(name);
    });
    EXPECT_EQ(outcome, c.outcome);
    // Stops the test on a wrong count, so front() below is not reached with an empty list.
    ASSERT_EQ(static_cast<int>(tried.size()), c.attempts);
    // The folder part of "../报告.json" is gone before the first attempt, so no attempt gets a path.
    EXPECT_EQ(tried.front(), "报告.json");
  }
}
