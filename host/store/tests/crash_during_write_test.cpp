// A save writes its copies in place, one after the other. A crash (power loss)
// can leave the copy being written empty or cut at any length; the other copy
// then still holds a whole record, old or new. Load must answer a whole
// record or fail, never a record stitched from a cut copy.

#include <gtest/gtest.h>

#include <string>

#include "activation_store.h"
#include "store_sandbox.h"

namespace tavix::store {
namespace {

using testing::read_file;
using testing::StoreSandbox;
using testing::write_file;

constexpr std::string_view kFile = "cabin-activation-v1.json";

EnrollmentRecord record(std::string device, std::string campus) {
  return {.campusName = std::move(campus),
          .apiBase = "https://cloud.example.com/api/v1",
          .deviceId = std::move(device),
          .deviceSecret = "secret-of-the-device",
          .wordLabUrl = "https://cloud.example.com/word-lab/"};
}

struct Saved {
  std::string older;
  std::string newer;
};

// The file content before and after a save of `newer` over `older`.
Saved save_over(StoreSandbox& sandbox, const EnrollmentRecord& older, const EnrollmentRecord& newer) {
  Saved saved;
  EXPECT_TRUE(save_activation(older, sandbox.env()).has_value());
  saved.older = read_file(sandbox.roaming(kFile)).value_or("");
  EXPECT_TRUE(save_activation(newer, sandbox.env()).has_value());
  saved.newer = read_file(sandbox.roaming(kFile)).value_or("");
  return saved;
}

TEST(CrashDuringSave, RoamingCopyCutAtEveryLengthFallsBackToTheOlderLocalCopy) {
  StoreSandbox sandbox;
  const auto older = record("dev-1", "北区");
  const auto newer = record("dev-2", "南区");
  const auto saved = save_over(sandbox, older, newer);
  ASSERT_FALSE(saved.newer.empty());

  // The crash hit while the roaming copy was written: the local copy is untouched.
  write_file(sandbox.local(kFile), saved.older);
  for (std::size_t length = 0; length <= saved.newer.size(); ++length) {
    write_file(sandbox.roaming(kFile), saved.newer.substr(0, length));
    const auto loaded = load_activation(sandbox.env());
    ASSERT_TRUE(loaded.has_value()) << length << ": " << loaded.error();
    ASSERT_EQ(*loaded, length == saved.newer.size() ? newer : older) << "roaming cut at " << length;
  }
}

TEST(CrashDuringSave, LocalCopyCutAtEveryLengthLeavesTheNewRoamingCopy) {
  StoreSandbox sandbox;
  const auto newer = record("dev-2", "南区");
  const auto saved = save_over(sandbox, record("dev-1", "北区"), newer);
  for (std::size_t length = 0; length <= saved.newer.size(); ++length) {
    write_file(sandbox.local(kFile), saved.newer.substr(0, length));
    const auto loaded = load_activation(sandbox.env());
    ASSERT_TRUE(loaded.has_value()) << length;
    ASSERT_EQ(*loaded, newer) << "local cut at " << length;
  }
}

TEST(CrashDuringSave, FirstSaveCutShortFailsCleanly) {
  StoreSandbox sandbox;
  const auto first = record("dev-1", "北区");
  ASSERT_TRUE(save_activation(first, sandbox.env()).has_value());
  const auto whole = read_file(sandbox.roaming(kFile)).value_or("");
  std::filesystem::remove(sandbox.local(kFile));  // never written: the crash came first
  for (std::size_t length = 0; length < whole.size(); ++length) {
    write_file(sandbox.roaming(kFile), whole.substr(0, length));
    const auto loaded = load_activation(sandbox.env());
    ASSERT_FALSE(loaded.has_value()) << "roaming cut at " << length;
    ASSERT_EQ(loaded.error(), "学习舱激活信息无法恢复：" + testing::text_of(sandbox.roaming(kFile)) + "：内容已损坏");
  }
}

}  // namespace
}  // namespace tavix::store
