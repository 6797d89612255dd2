#include "mirrored_write.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <vector>

#include "store_sandbox.h"

namespace tavix::store {
namespace {

using testing::read_file;
using testing::StoreSandbox;
using testing::write_file;

TEST(MirroredWrite, CreatesMissingFoldersPrivatelyAndWritesEveryPath) {
  StoreSandbox sandbox;
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt"), sandbox.local("f.txt")};
  ASSERT_TRUE(mirrored_write(paths, "abc", "学习舱本机标识").has_value());
  for (const auto& path : paths) {
    EXPECT_EQ(read_file(path), "abc");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << path.parent_path();
  }
}

TEST(MirroredWrite, CutsALongerExistingFileToTheNewBytes) {
  StoreSandbox sandbox;
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt")};
  write_file(paths[0], "a much longer older content");
  ASSERT_TRUE(mirrored_write(paths, "new", "学习舱本机标识").has_value());
  EXPECT_EQ(read_file(paths[0]), "new");
}

TEST(MirroredWrite, OneWrittenPathIsEnough) {
  StoreSandbox sandbox;
  write_file(sandbox.config_home(), "a file where the config folder belongs");
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt"), sandbox.local("f.txt")};
  ASSERT_TRUE(mirrored_write(paths, "abc", "学习舱本机标识").has_value());
  EXPECT_EQ(read_file(sandbox.local("f.txt")), "abc");
}

TEST(MirroredWrite, NoWrittenPathListsEveryCauseInOrder) {
  StoreSandbox sandbox;
  write_file(sandbox.config_home(), "file");                 // a folder on the way is a file
  std::filesystem::create_directories(sandbox.local("f.txt"));  // a folder where the file belongs
  const std::vector<std::filesystem::path> paths{sandbox.roaming("f.txt"), sandbox.local("f.txt")};
  const auto written = mirrored_write(paths, "abc", "学习舱激活信息");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), "无法保存学习舱激活信息：" + paths[0].string() + "：Not a directory (os error 20)；" +
                                 paths[1].string() + "：Is a directory (os error 21)");
}

TEST(MirroredWrite, APathWithoutFolderIsInvalid) {
  const std::vector<std::filesystem::path> paths{"cabin-installation-v1.txt"};
  const auto written = mirrored_write(paths, "abc", "学习舱本机标识");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), "无法保存学习舱本机标识：cabin-installation-v1.txt：invalid storage path");
}

}  // namespace
}  // namespace tavix::store
