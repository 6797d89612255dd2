// Whatever a hostile or damaged folder holds at a store path, no store call
// blocks, reads without bound, writes through a link or leaves a file it
// wrote open to others; an entry it cannot use is a copy it cannot read, with
// its cause, as for any other damaged copy.

#include <gtest/gtest.h>

#include <string>

#include "activation_store.h"
#include "hostile_entries.h"
#include "installation_identity.h"
#include "store_sandbox.h"
#include "within_deadline.h"

namespace tavix::store {
namespace {

using testing::Fault;
using testing::read_file;
using testing::reason_of;
using testing::StoreSandbox;
using testing::within_deadline;
using testing::write_file;
namespace fs = std::filesystem;

constexpr std::string_view kRecordFile = "cabin-activation-v1.json";
constexpr std::string_view kIdFile = "cabin-installation-v1.txt";
// Far over both size limits; reading it whole would take a gigabyte.
constexpr std::uintmax_t kHugeSize = std::uintmax_t{1} << 30;
// Growth of the process's peak memory that still counts as no blow-up.
constexpr std::uintmax_t kMemoryAllowance = 64u << 20;

enum class Kind { Fifo, LinkToCopy, DanglingLink, Folder, Huge, OpenToEveryone };

struct Row {
  const char* name;
  Kind kind;
  // Reason a read or a write of the entry fails with; empty: it succeeds.
  std::string read_record_reason;
  std::string write_reason;
};

const Row kRows[] = {
    {"Fifo", Kind::Fifo, "not a regular file", "not a regular file"},
    {"LinkToAnIntactCopyOutside", Kind::LinkToCopy, reason_of(Fault::LinkAtPath), reason_of(Fault::LinkAtPath)},
    {"DanglingLinkOutOfTheFolder", Kind::DanglingLink, reason_of(Fault::LinkAtPath), reason_of(Fault::LinkAtPath)},
    {"Folder", Kind::Folder, reason_of(Fault::FolderAtPath), reason_of(Fault::FolderAtPath)},
    {"HugeFile", Kind::Huge, "larger than 65536 bytes", ""},
    {"FileOpenToEveryone", Kind::OpenToEveryone, "", ""},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

EnrollmentRecord record(const std::string& device) {
  return {.apiBase = "https://cloud.example.com/api/v1",
          .deviceId = device,
          .deviceSecret = "secret-of-" + device,
          .wordLabUrl = "https://cloud.example.com/word-lab/"};
}

class HostileStoreEntry : public ::testing::TestWithParam<Row> {
 protected:
  // Where a link at `path` points, outside the store folders.
  fs::path link_target(const fs::path& path) const {
    return sandbox_.root() / "outside" / path.parent_path().parent_path().filename() += "-" + path.filename().string();
  }

  // Puts the row's entry at `path`; `content` is what an intact copy would
  // hold. False when this platform cannot make such an entry.
  bool place(const fs::path& path, const std::string& content) {
    switch (GetParam().kind) {
      case Kind::Fifo:
        return testing::make_fifo(path);
      case Kind::LinkToCopy:
        write_file(link_target(path), content);
        return testing::make_symlink(link_target(path), path);
      case Kind::DanglingLink:
        return testing::make_symlink(link_target(path), path);
      case Kind::Folder:
        fs::create_directories(path);
        return true;
      case Kind::Huge:
        testing::make_huge_file(path, kHugeSize);
        return true;
      case Kind::OpenToEveryone:
        write_file(path, content);
        testing::open_to_everyone(path);
        return true;
    }
    return false;
  }

  // The entry is as it was placed: nothing was written through it or over it.
  void expect_untouched(const fs::path& path, const std::string& content) const {
    switch (GetParam().kind) {
      case Kind::Fifo:
        EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo) << path;
        break;
      case Kind::LinkToCopy:
        EXPECT_TRUE(fs::is_symlink(path)) << path;
        EXPECT_EQ(read_file(link_target(path)), content) << path;
        break;
      case Kind::DanglingLink:
        EXPECT_TRUE(fs::is_symlink(path)) << path;
        EXPECT_FALSE(fs::exists(link_target(path))) << path;
        break;
      case Kind::Folder:
        EXPECT_TRUE(fs::is_directory(path)) << path;
        break;
      default:
        break;
    }
  }

  // A written copy holds exactly the bytes and is private to its owner.
  void expect_written(const fs::path& path, const std::string& bytes) const {
    EXPECT_EQ(read_file(path), bytes) << path;
    if (const auto bits = testing::permission_bits(path)) {
      EXPECT_EQ(*bits, 0600u) << path;
    }
  }

  std::string causes(std::string_view what, const std::vector<fs::path>& paths, const std::string& reason) const {
    std::string text(what);
    for (std::size_t i = 0; i < paths.size(); ++i) text += (i ? "；" : "") + testing::text_of(paths[i]) + "：" + reason;
    return text;
  }

  void SetUp() override { peak_before_ = testing::peak_memory_bytes(); }
  void TearDown() override {
    EXPECT_LT(testing::peak_memory_bytes(), peak_before_ + kMemoryAllowance) << "peak memory grew";
  }

  StoreSandbox sandbox_;
  std::uintmax_t peak_before_ = 0;
};

TEST_P(HostileStoreEntry, AtBothEnrollmentRecordPaths) {
  const Row& row = GetParam();
  const std::vector<fs::path> paths{sandbox_.roaming(kRecordFile), sandbox_.local(kRecordFile)};
  std::string older;
  {
    StoreSandbox elsewhere;
    ASSERT_TRUE(save_activation(record("dev-older"), elsewhere.env()).has_value());
    older = read_file(elsewhere.roaming(kRecordFile)).value_or("");
  }
  for (const auto& path : paths) {
    if (!place(path, older)) GTEST_SKIP() << "this platform cannot make the entry";
  }

  const auto loaded = within_deadline("load", [&] { return load_activation(sandbox_.env()); });
  if (row.read_record_reason.empty()) {
    ASSERT_TRUE(loaded.has_value()) << loaded.error();
    EXPECT_EQ(*loaded, record("dev-older"));
  } else {
    ASSERT_FALSE(loaded.has_value());
    EXPECT_EQ(loaded.error(), causes("学习舱激活信息无法恢复：", paths, "无法读取：" + row.read_record_reason));
  }
  for (const auto& path : paths) expect_untouched(path, older);

  const auto saved = within_deadline("save", [&] { return save_activation(record("dev-newer"), sandbox_.env()); });
  if (row.write_reason.empty()) {
    ASSERT_TRUE(saved.has_value()) << saved.error();
    const auto bytes = read_file(paths[0]).value_or("");
    for (const auto& path : paths) expect_written(path, bytes);
    EXPECT_EQ(load_activation(sandbox_.env()).value(), record("dev-newer"));
  } else {
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error(), causes("无法保存学习舱激活信息：", paths, row.write_reason));
    for (const auto& path : paths) expect_untouched(path, older);
  }

  const auto cleared = within_deadline("clear", [&] { return clear_activation(sandbox_.env()); });
  if (row.kind == Kind::Folder) {
    ASSERT_FALSE(cleared.has_value());
    EXPECT_EQ(cleared.error(), causes("无法清除学习舱激活信息：", paths, reason_of(Fault::FolderAtPath)));
  } else {
    ASSERT_TRUE(cleared.has_value()) << cleared.error();
    for (const auto& path : paths) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
      // Clear removes a link, never what it points at.
      if (row.kind == Kind::LinkToCopy) {
        EXPECT_EQ(read_file(link_target(path)), older) << path;
      }
    }
  }
}

TEST_P(HostileStoreEntry, AtBothInstallationIdPaths) {
  const Row& row = GetParam();
  const std::vector<fs::path> paths{sandbox_.roaming(kIdFile), sandbox_.local(kIdFile)};
  // An intact copy's id for the links to point at; the file open to everyone
  // holds a short, invalid id so that the call writes over it.
  const std::string content = row.kind == Kind::OpenToEveryone ? "short" : "linked-installation-id";
  for (const auto& path : paths) {
    if (!place(path, content)) GTEST_SKIP() << "this platform cannot make the entry";
  }

  // No entry reads as an id: a link to a valid id is not followed either.
  const auto id = within_deadline(
      "get or create", [&] { return get_or_create_installation_id("legacy-installation-1", sandbox_.env()); });
  if (row.write_reason.empty()) {
    ASSERT_TRUE(id.has_value()) << id.error();
    EXPECT_EQ(*id, "legacy-installation-1");
    for (const auto& path : paths) expect_written(path, "legacy-installation-1");
  } else {
    ASSERT_FALSE(id.has_value());
    EXPECT_EQ(id.error(), causes("无法保存学习舱本机标识：", paths, row.write_reason));
    for (const auto& path : paths) expect_untouched(path, content);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileStoreEntry, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace tavix::store
