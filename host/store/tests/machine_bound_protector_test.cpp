/*
 * Checks the protection that ties a sealed secret to a machine id, and the reading of that id from
 * files. Protectors get their id from an injected function, so one process can play this machine,
 * another machine, or one whose id cannot be read. Secrets go through protect and unprotect, and
 * failures come back as numeric codes: 13 for a blob that does not open, while a failed id lookup
 * passes its own code through. The last two tests cover the id itself, first as file content, then
 * as a list of candidate files.
 */
#include "machine_bound_protector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protection_fixtures.h"
#include "store_sandbox.h"
#include "strict_base64.h"

namespace tavix::store {
namespace {

using testing::kOtherMachine;
using testing::kThisMachine;

// The closure owns the id, so the returned protector does not depend on the caller's string.
MachineBoundProtector protector_for(std::string machine_id) {
  return MachineBoundProtector(
      [id = std::move(machine_id)]() -> std::expected<std::string, std::uint32_t> { return id; });
}

std::vector<unsigned char> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(MachineBoundProtector, OpensWhatItSealedOnTheSameMachine) {
  const auto protector = protector_for(kThisMachine);
  const auto blob = protector.protect(bytes_of("dev-secret-学习舱"));
  ASSERT_TRUE(blob.has_value());
  // A second protector built from the same id opens the blob, so nothing kept in the first object
  // is needed, as after a restart.
  const auto plain = protector_for(kThisMachine).unprotect(*blob);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->text(), "dev-secret-学习舱");
}

TEST(MachineBoundProtector, BlobHidesTheSecretAndDiffersEachTime) {
  const auto protector = protector_for(kThisMachine);
  const auto first = protector.protect(bytes_of("the-device-secret"));
  const auto second = protector.protect(bytes_of("the-device-secret"));
  ASSERT_TRUE(first && second);
  // Equal input must not give equal blobs, or a stored file would reveal that the secret had
  // stayed the same.
  EXPECT_NE(*first, *second);
  const std::string blob_text(first->begin(), first->end());
  EXPECT_EQ(blob_text.find("device-secret"), std::string::npos);
}

TEST(MachineBoundProtector, AnotherMachineCannotOpenTheBlob) {
  const auto blob = protector_for(kThisMachine).protect(bytes_of("secret"));
  ASSERT_TRUE(blob.has_value());
  const auto plain = protector_for(kOtherMachine).unprotect(*blob);
  ASSERT_FALSE(plain.has_value());
  EXPECT_EQ(plain.error(), 13u);
}

TEST(MachineBoundProtector, AnyChangedOrMissingByteIsInvalidData) {
  const auto protector = protector_for(kThisMachine);
  const auto blob = protector.protect(bytes_of("secret"));
  ASSERT_TRUE(blob.has_value());
  // One bit is flipped at each position in turn, on a new copy each time, so no part of the blob
  // may be left out of the check.
  for (std::size_t at = 0; at < blob->size(); ++at) {
    auto changed = *blob;
    changed[at] ^= 0x01;
    const auto plain = protector.unprotect(changed);
    ASSERT_FALSE(plain.has_value()) << "byte " << at;
    EXPECT_EQ(plain.error(), 13u);
  }
  // Stops one byte short of the full size, since the complete blob would open. Length 0 covers an
  // empty blob, which must fail with the same code and not read past its end.
  for (std::size_t length = 0; length < blob->size(); ++length) {
    const std::vector<unsigned char> cut(blob->begin(), blob->begin() + static_cast<std::ptrdiff_t>(length));
    const auto plain = protector.unprotect(cut);
    ASSERT_FALSE(plain.has_value()) << "length " << length;
    EXPECT_EQ(plain.error(), 13u);
  }
}

TEST(MachineBoundProtector, TheCommittedBlobIsOneOfItsOwn) {
  // The blob the Windows suite must refuse is a real blob of this protection.
  const auto blob = decode_base64_strict(testing::kLinuxProtectionBlob);
  ASSERT_TRUE(blob.has_value());
  // The fixture was sealed earlier with this same id, so the test also holds the blob format
  // steady: a change to it would leave blobs already stored unreadable.
  const auto plain = protector_for(kThisMachine).unprotect(*blob);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->text(), testing::kFixtureSecret);
}

TEST(MachineBoundProtector, MachineIdFailureIsReportedByBothCalls) {
  // Sealed by a working protector, so the blob itself is good and the later failure can come only
  // from the id lookup. Its code 2 must arrive unchanged and not turn into 13.
  const auto sealed = protector_for(kThisMachine).protect(bytes_of("secret"));
  ASSERT_TRUE(sealed.has_value());
  const MachineBoundProtector no_id([]() -> std::expected<std::string, std::uint32_t> { return std::unexpected(2u); });
  const auto blob = no_id.protect(bytes_of("secret"));
  ASSERT_FALSE(blob.has_value());
  EXPECT_EQ(blob.error(), 2u);
  const auto plain = no_id.unprotect(*sealed);
  ASSERT_FALSE(plain.has_value());
  EXPECT_EQ(plain.error(), 2u);
}

TEST(MachineIdContent, OnlyARealMachineIdIsAKey) {
  struct Case {
    std::string content;
    std::expected<std::string, std::uint32_t> id;
  };
  // One final line feed is accepted, a second is not. Content that is empty or says uninitialized
  // gives 21, meaning no id yet; malformed content gives 11. The hyphenated row is 32 characters
  // long, 28 digits and 4 hyphens, so a check of length alone would let it through.
  const Case cases[] = {
      {"3d1219c7c4c5404aaa1f6d2a48adfda4\n", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4", "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"", std::unexpected(21u)},
      {"\n", std::unexpected(21u)},
      {"uninitialized\n", std::unexpected(21u)},
      {"3d1219c7c4c5404aaa1f6d2a48adfda", std::unexpected(11u)},    // 31 digits
      {"3d1219c7c4c5404aaa1f6d2a48adfda4a", std::unexpected(11u)},  // 33 digits
      {"3d1219c7-c4c5-404a-aa1f-6d2a48ad", std::unexpected(11u)},
      {"3d1219c7c4c5404aaa1f6d2a48adfda4\n\n", std::unexpected(11u)},
      {" 3d1219c7c4c5404aaa1f6d2a48adfda4", std::unexpected(11u)},
  };
  for (const auto& c : cases) EXPECT_EQ(machine_id_from_content(c.content), c.id) << c.content;
}

TEST(MachineIdFiles, FirstValidCandidateWinsElseFirstExistingFailure) {
  testing::StoreSandbox sandbox;
  const auto path = [&](std::string_view name) { return sandbox.root() / name; };
  testing::write_file(path("valid"), "00112233445566778899aabbccddeeff\n");
  testing::write_file(path("other"), "ffeeddccbbaa99887766554433221100\n");
  testing::write_file(path("uninitialized"), "uninitialized\n");
  testing::write_file(path("empty"), "");
  std::filesystem::create_directories(path("folder"));

  struct Case {
    std::vector<std::filesystem::path> candidates;
    std::expected<std::string, std::uint32_t> id;
  };
  // A missing file is passed over and reported as 2 only if no candidate existed. So missing
  // followed by uninitialized gives 21, not 2, although the missing one came first. A path that
  // runs through a plain file counts as missing too, while a folder in the file's place gives 30.
  const Case cases[] = {
      {{path("valid"), path("other")}, "00112233445566778899aabbccddeeff"},
      {{path("missing"), path("other")}, "ffeeddccbbaa99887766554433221100"},
      {{path("uninitialized"), path("other")}, "ffeeddccbbaa99887766554433221100"},
      {{path("missing"), path("missing-too")}, std::unexpected(2u)},
      {{path("empty"), path("missing")}, std::unexpected(21u)},
      {{path("missing"), path("uninitialized")}, std::unexpected(21u)},
      {{path("folder")}, std::unexpected(30u)},
      {{path("valid/below-a-file")}, std::unexpected(2u)},
  };
  for (const auto& c : cases) EXPECT_EQ(read_machine_id(c.candidates), c.id) << c.candidates.front();
}

}  // namespace
}  // namespace tavix::store
