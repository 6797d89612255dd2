/*
 * Tests the write that puts the same bytes at several paths and succeeds if at least one of them
 * was written. Missing parent folders are created on the way. When no path can be written, the
 * error starts with the caller's label and lists each path with its reason, in the order given.
 * The faults are planted in a sandbox before the call.
 */
#include "mirrored_write.h"

#include <gtest/gtest.h>

#include <vector>

#include "hostile_entries.h"
#include "store_sandbox.h"

namespace tavix::store {
namespace {

using testing::Fault;
using testing::read_file;
using testing::reason_of;
using testing::StoreSandbox;
using testing::text_of;
using testing::write_file;

TEST(MirroredWrite, CreatesMissingFoldersPrivatelyAndWritesEveryPath) {
  StoreSandbox sandbox;
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt"), sandbox.local("f.txt")};
  ASSERT_TRUE(mirrored_write(paths, "abc", "学习舱本机标识").has_value());
  for (const auto& path : paths) {
    EXPECT_EQ(read_file(path), "abc");
    // Where files have permission bits: private to the owner.
    EXPECT_EQ(testing::permission_bits(path).value_or(0600), 0600u) << path;
    // Where there are no permission bits the fallback equals the expected value, so the check
    // passes there without testing anything.
    EXPECT_EQ(testing::permission_bits(path.parent_path()).value_or(0700), 0700u) << path.parent_path();
  }
}

TEST(MirroredWrite, CutsALongerExistingFileToTheNewBytes) {
  StoreSandbox sandbox;
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt")};
  // Without a cut to the new length, the three new bytes would leave "newuch longer older content"
  // behind.
  write_file(paths[0], "a much longer older content");
  ASSERT_TRUE(mirrored_write(paths, "new", "学习舱本机标识").has_value());
  EXPECT_EQ(read_file(paths[0]), "new");
}

TEST(MirroredWrite, OneWrittenPathIsEnough) {
  StoreSandbox sandbox;
  // Blocks the first path, so success depends on the write going on to the second after a failure.
  write_file(sandbox.config_home(), "a file where the config folder belongs");
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt"), sandbox.local("f.txt")};
  ASSERT_TRUE(mirrored_write(paths, "abc", "学习舱本机标识").has_value());
  EXPECT_EQ(read_file(sandbox.local("f.txt")), "abc");
}

TEST(MirroredWrite, NoWrittenPathListsEveryCauseInOrder) {
  StoreSandbox sandbox;
  write_file(sandbox.config_home(), "file");                    // a folder on the way is a file
  std::filesystem::create_directories(sandbox.local("f.txt"));  // a folder where the file belongs
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt"), sandbox.local("f.txt")};
  const auto written = mirrored_write(paths, "abc", "学习舱激活信息");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), "无法保存学习舱激活信息：" + text_of(paths[0]) + "：" + reason_of(Fault::FileOnTheWay) +
                                 "；" + text_of(paths[1]) + "：" + reason_of(Fault::FolderAtPath));
}

TEST(MirroredWrite, APathWithoutFolderIsInvalid) {
  // A bare file name has no parent folder to create, so it is refused with a fixed text rather
  // than written to the current directory.
  const std::vector<std::filesystem::path> paths{"cabin-installation-v1.txt"};
  const auto written = mirrored_write(paths, "abc", "学习舱本机标识");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), "无法保存学习舱本机标识：cabin-installation-v1.txt：invalid storage path");
}

}  // namespace
}  // namespace tavix::store
