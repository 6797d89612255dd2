// Moving a finished file under a name without replacing or following anything
// there, on the real file system.

#include "app/no_replace_move.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace tavix::app;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with "new" or "old" also
// proves the file is there.
std::string read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next step looks at it.
void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

class NoReplaceMove : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("tavix-move-" + std::to_string(getpid()));
    fs::create_directories(root_ / "staging");
    fs::create_directories(root_ / "folder");
    fs::create_directories(root_ / "outside");
    write(root_ / "staging" / "download", "new");
    // The move takes its names relative to these open directories, not as full paths.
    from_ = open((root_ / "staging").c_str(), O_RDONLY | O_DIRECTORY);
    to_ = open((root_ / "folder").c_str(), O_RDONLY | O_DIRECTORY);
  }
  void TearDown() override {
    close(from_);
    close(to_);
    fs::remove_all(root_);
  }
  fs::path root_;
  int from_ = -1;
  int to_ = -1;
};

TEST_F(NoReplaceMove, AnythingAtTheNameIsTakenAndStaysAsItWas) {
  const fs::path at = root_ / "folder" / "r.json";
  const fs::path outside = root_ / "outside" / "target";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a file", [&] { write(at, "old"); }},
      {"a dangling link", [&] { fs::create_symlink(outside, at); }},
      {"a link to a file",
       [&] {
         write(outside, "old");
         fs::create_symlink(outside, at);
       }},
      {"a folder", [&] { fs::create_directory(at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    // symlink_status looks at the link itself; status would follow it and report a dangling link
    // as not found.
    const auto before = fs::symlink_status(at).type();
    EXPECT_EQ(move_without_replacing(from_, "download", to_, "r.json").result, PlaceResult::taken);
    EXPECT_EQ(fs::symlink_status(at).type(), before);
    // The source must survive each refused move, also because SetUp writes it once for all the
    // cases.
    EXPECT_EQ(read(root_ / "staging" / "download"), "new");
    if (fs::is_regular_file(at)) {
      EXPECT_EQ(read(at), "old");
    }
    // For the dangling link the target must not appear at all: a move that wrote through the link
    // would leave "new" here and fail the check.
    if (fs::exists(outside)) {
      EXPECT_EQ(read(outside), "old");
    }
    // This removes a link but not its target, which is why the target is removed separately.
    fs::remove_all(at);
    fs::remove_all(outside);
  }
}

TEST_F(NoReplaceMove, AFreeNameIsClaimed) {
  EXPECT_EQ(move_without_replacing(from_, "download", to_, "r.json").result, PlaceResult::placed);
  EXPECT_EQ(read(root_ / "folder" / "r.json"), "new");
  EXPECT_FALSE(fs::exists(root_ / "staging" / "download"));

  // The first move took the source away, so this one fails for want of a source, not because the
  // name is taken.
  auto missing = move_without_replacing(from_, "download", to_, "again.json");
  EXPECT_EQ(missing.result, PlaceResult::failed);
  EXPECT_FALSE(missing.reason.empty());
}

}  // namespace
