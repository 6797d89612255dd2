/*
 * Exercises the lookup that gives a machine its lasting installation id, each case in a fresh
 * sandbox holding a roaming and a local folder. A usable stored copy decides first, roaming before
 * local; failing that, an offered legacy id of the right form is adopted, and failing that a
 * version 4 UUID is made. An adopted or new id is then written to both folders, and one successful
 * write is enough. The tests plant files or break folders first, call the lookup, and then read
 * both copies back from disk.
 */
#include "installation_identity.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "store_sandbox.h"

namespace tavix::store {
namespace {

using testing::Fault;
using testing::read_file;
using testing::reason_of;
using testing::StoreSandbox;
using testing::text_of;
using testing::write_file;

constexpr std::string_view kFile = "cabin-installation-v1.txt";

// Accepts lowercase hex with the version digit 4 and a variant digit of 8, 9, a or b. regex_match
// must cover the whole text, so a trailing line feed in a stored id would fail here.
bool is_uuid_v4(const std::string& text) {
  static const std::regex kForm("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  return std::regex_match(text, kForm);
}

TEST(InstallationIdForm, LengthAndCharacters) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The limits are 8 and 120 characters, both inclusive. The accented text is nine bytes in UTF-8,
  // well inside the limits, so its refusal comes from the character set and not from the length.
  const Case cases[] = {
      {"abcdefgh", true},   {"abcdefg", false},   {std::string(120, 'x'), true}, {std::string(121, 'x'), false},
      {"AZaz09._:-", true}, {"abc/defgh", false}, {"abcd efgh", false},          {"abcdefgh\n", false},
      {"abcdéfgh", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(has_installation_id_form(c.text), c.valid) << c.text;
}

TEST(InstallationId, FreshMachineMakesOneUuidAndKeepsIt) {
  StoreSandbox sandbox;
  const auto id = get_or_create_installation_id(std::nullopt, sandbox.env());
  ASSERT_TRUE(id.has_value()) << id.error();
  EXPECT_TRUE(is_uuid_v4(*id)) << *id;
  EXPECT_EQ(read_file(sandbox.roaming(kFile)), *id);
  EXPECT_EQ(read_file(sandbox.local(kFile)), *id);
  EXPECT_EQ(get_or_create_installation_id(std::nullopt, sandbox.env()), *id);
  // Once an id is stored, a well-formed legacy id offered later must not replace it, or the
  // machine would change identity.
  EXPECT_EQ(get_or_create_installation_id("a-different-legacy-id", sandbox.env()), *id);

  StoreSandbox other;
  EXPECT_NE(get_or_create_installation_id(std::nullopt, other.env()), *id);
}

TEST(InstallationId, StoredCopiesDecideWithoutRewriting) {
  struct Case {
    const char* name;
    std::optional<std::string> roaming;
    std::optional<std::string> local;
    std::string id;
  };
  // Surrounding white space is trimmed before the form is checked, including U+3000. The non-UTF-8
  // row is ten bytes long, so the bad byte and not the length sends the lookup on to the local
  // copy.
  const Case cases[] = {
      {"roaming with a line feed", "stored-roaming-id\n", "stored-local-id", "stored-roaming-id"},
      {"roaming with Unicode spaces", "\u3000 stored-roaming-id\r\n", std::nullopt, "stored-roaming-id"},
      {"roaming too short", "abcdefg", "stored-local-id", "stored-local-id"},
      {"roaming with an inner space", "stored roaming", "stored-local-id", "stored-local-id"},
      {"roaming not UTF-8", "stored-id\xFF", "stored-local-id", "stored-local-id"},
      {"roaming absent", std::nullopt, " stored-local-id ", "stored-local-id"},
  };
  for (const auto& c : cases) {
    StoreSandbox sandbox;
    if (c.roaming) write_file(sandbox.roaming(kFile), *c.roaming);
    if (c.local) write_file(sandbox.local(kFile), *c.local);
    EXPECT_EQ(get_or_create_installation_id("legacy-id-never-used", sandbox.env()), c.id) << c.name;
    // Both sides are optionals, so a row with no roaming file also demands that none was created.
    // A lookup that succeeds neither trims the file on disk, nor repairs a bad copy, nor fills in
    // a missing one.
    EXPECT_EQ(read_file(sandbox.roaming(kFile)), c.roaming) << c.name;
    EXPECT_EQ(read_file(sandbox.local(kFile)), c.local) << c.name;
  }
}

TEST(InstallationId, LegacyIdIsAdoptedOnlyInItsForm) {
  struct Case {
    const char* name;
    std::optional<std::string> legacy;
    std::optional<std::string> adopted;  // nullopt: a new UUID
  };
  // The slash and inner-space rows are exactly 8 characters long, so they pass on length and fail
  // on the character alone. The blank row trims to nothing and is treated like no offer.
  const Case cases[] = {
      {"trimmed legacy id", "  ab.cd_ef:gh-ij  ", "ab.cd_ef:gh-ij"},
      {"exactly 8 characters", "abcdefgh", "abcdefgh"},
      {"exactly 120 characters", std::string(120, 'Z'), std::string(120, 'Z')},
      {"121 characters", std::string(121, 'Z'), std::nullopt},
      {"a slash", "abcd/efg", std::nullopt},
      {"an inner space", "abcd efg", std::nullopt},
      {"blank", "   ", std::nullopt},
      {"none offered", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    StoreSandbox sandbox;
    const auto id = get_or_create_installation_id(c.legacy, sandbox.env());
    ASSERT_TRUE(id.has_value()) << c.name;
    if (c.adopted) {
      EXPECT_EQ(*id, *c.adopted) << c.name;
    } else {
      EXPECT_TRUE(is_uuid_v4(*id)) << c.name << ": " << *id;
    }
    EXPECT_EQ(read_file(sandbox.roaming(kFile)), *id) << c.name;
    EXPECT_EQ(read_file(sandbox.local(kFile)), *id) << c.name;
  }
}

TEST(InstallationId, InvalidCopiesAreOverwrittenByTheNewId) {
  StoreSandbox sandbox;
  write_file(sandbox.roaming(kFile), "short");
  // An empty file exists but holds no id, so it must not stop the legacy id from being adopted.
  write_file(sandbox.local(kFile), "");
  const auto id = get_or_create_installation_id("legacy-installation-1", sandbox.env());
  EXPECT_EQ(id, "legacy-installation-1");
  EXPECT_EQ(read_file(sandbox.roaming(kFile)), "legacy-installation-1");
  EXPECT_EQ(read_file(sandbox.local(kFile)), "legacy-installation-1");
}

TEST(InstallationId, OneWritableFolderIsEnough) {
  StoreSandbox sandbox;
  write_file(sandbox.data_home(), "a file where the data folder belongs");
  const auto id = get_or_create_installation_id(std::nullopt, sandbox.env());
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(read_file(sandbox.roaming(kFile)), *id);
  // The second call finds the roaming copy and answers the same id although the local folder still
  // cannot be made.
  EXPECT_EQ(get_or_create_installation_id(std::nullopt, sandbox.env()), *id);
}

TEST(InstallationId, NoWritableFolderFailsWithBothCausesAndKeepsNoId) {
  StoreSandbox sandbox;
  write_file(sandbox.config_home(), "file");
  // The two folders fail in different ways, so the expected text proves which cause belongs to
  // which path and that roaming comes first.
  std::filesystem::create_directories(sandbox.local(kFile));
  const auto id = get_or_create_installation_id("legacy-installation-1", sandbox.env());
  ASSERT_FALSE(id.has_value());
  EXPECT_EQ(id.error(), "无法保存学习舱本机标识：" + text_of(sandbox.roaming(kFile)) + "：" +
                            reason_of(Fault::FileOnTheWay) + "；" + text_of(sandbox.local(kFile)) + "：" +
                            reason_of(Fault::FolderAtPath));
}

TEST(InstallationId, FoldersThatCannotBeLocatedFailFirst) {
  StoreSandbox sandbox;
  sandbox.lose_roaming_folder();
  sandbox.lose_local_folder();
  const auto id = get_or_create_installation_id("legacy-installation-1", sandbox.env());
  ASSERT_FALSE(id.has_value());
  // With both folders lost, the error is that of the roaming one, and a valid legacy id does not
  // turn the failure into an answer.
  EXPECT_EQ(id.error(), StoreSandbox::roaming_folder_lost_text());
}

}  // namespace
}  // namespace tavix::store
