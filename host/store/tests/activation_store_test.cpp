/*
 * Tests saving, loading, reading and clearing the activation record. Each test works in its own
 * StoreSandbox, whose roaming and local folders stand for the two places a copy is kept. Damaged
 * files are mostly made by saving a good record and changing one detail, so the expected cause can
 * only come from that detail. Expected messages are largely spelled out here instead of taken from
 * the store's text constants, so a changed wording makes a test fail.
 */
#include "activation_store.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "store_sandbox.h"
#include "strict_base64.h"

namespace tavix::store {
namespace {

using testing::Fault;
using testing::read_file;
using testing::reason_of;
using testing::StoreSandbox;
using testing::text_of;
using testing::write_file;

// Has to equal the name the store itself uses, as the tests place and read files under it
// directly.
constexpr std::string_view kFile = "cabin-activation-v1.json";

// Sets all optional members, some with Chinese text, so a round trip covers both.
EnrollmentRecord record_a() {
  return {.campusName = "北区校园",
          .campusId = "campus-7",
          .tenantName = "维尔莫学院",
          .deviceLabel = "3号学习舱",
          .activatedAt = "2024-03-01T08:00:00.000Z",
          .apiBase = "https://cloud.example.com/api/v1",
          .deviceId = "dev-a",
          .deviceSecret = "secret-a",
          .wordLabUrl = "https://cloud.example.com/word-lab/"};
}

// Leaves the optional members unset. They are saved as null, which the edits on texts such as
// "campusName":null rely on.
EnrollmentRecord record_b() {
  return {.apiBase = "https://cloud.example.com/api/v1",
          .deviceId = "dev-b",
          .deviceSecret = "secret-b",
          .wordLabUrl = "https://cloud.example.com/word-lab/"};
}

// Selects the protector that seals the secret; a blob sealed by the other machine must not open on
// this one.
enum class Machine { This, Other };

// The file content a save of `record` writes on this machine or another one.
std::string saved_bytes(const EnrollmentRecord& record, Machine machine = Machine::This) {
  // A sandbox of its own, so producing the bytes leaves no trace in the folders of the calling
  // test.
  StoreSandbox sandbox;
  const StoreEnvironment env{sandbox.env().folders,
                             machine == Machine::This ? sandbox.protector() : testing::other_machine_protector()};
  EXPECT_TRUE(save_activation(record, env).has_value());
  return read_file(sandbox.roaming(kFile)).value_or("");
}

// Changes the first occurrence only. A `from` that is not found fails the test instead of quietly
// returning an undamaged text, which would make a damage case meaningless.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// ---- load: every combination of copy states --------------------------------

enum class Copy { Absent, IntactA, IntactB, NotJson, Version2, OtherMachine, Folder };

// Puts one copy into the given state; Absent leaves the path untouched.
void place(Copy copy, const std::filesystem::path& path) {
  switch (copy) {
    case Copy::Absent:
      return;
    case Copy::IntactA:
      return write_file(path, saved_bytes(record_a()));
    case Copy::IntactB:
      return write_file(path, saved_bytes(record_b()));
    case Copy::NotJson:
      return write_file(path, "this is not JSON");
    case Copy::Version2:
      // The blob stays valid, so the version is the only reason to refuse this copy.
      return write_file(path, replaced(saved_bytes(record_a()), "\"version\":1", "\"version\":2"));
    case Copy::OtherMachine:
      return write_file(path, saved_bytes(record_a(), Machine::Other));
    case Copy::Folder:
      // A folder at the file's own path: something exists there, but it cannot be read as a file.
      std::filesystem::create_directories(path);
      return;
  }
}

// The number comes from the test support, as it is not written out here.
const std::string kUnopenable = "设备密钥解密失败，Windows错误码：" + std::to_string(testing::kUnopenableBlobCode);

// Cause of a damaged copy; the load text lists "<path>：<cause>" per copy.
std::string cause_of(Copy copy) {
  // Absent and intact copies have no cause; the load test asks only for copies marked as failing.
  switch (copy) {
    case Copy::NotJson:
      return "内容已损坏";
    case Copy::Version2:
      return "版本不受支持";
    case Copy::OtherMachine:
      return kUnopenable;
    case Copy::Folder:
      return "无法读取：" + reason_of(Fault::FolderAtPath);
    default:
      return "";
  }
}

// One row of the load table: the state of both copies and the answer expected from them.
struct LoadCase {
  Copy roaming;
  Copy local;
  // A record, none, or the copies whose causes the failure lists.
  std::optional<EnrollmentRecord> record;
  // Empty means that the load succeeds, with `record` as its value, where nullopt stands for
  // nothing stored. Otherwise it holds exactly two entries, and `record` is not looked at.
  std::vector<bool> failing_copies;  // {roaming damaged?, local damaged?}
};

TEST(LoadActivation, AnswersTheFirstIntactCopyOrListsTheDamagedOnes) {
  // Rows count from 0. Row 3 shows that an intact roaming copy wins over a different local one,
  // and row 5 that a damaged roaming copy is passed over without an error when the local one is
  // intact. Row 10 shows that one damaged copy beside an absent one is a failure, not "nothing
  // stored".
  const LoadCase cases[] = {
      {Copy::Absent, Copy::Absent, std::nullopt, {}},
      {Copy::IntactA, Copy::Absent, record_a(), {}},
      {Copy::Absent, Copy::IntactB, record_b(), {}},
      {Copy::IntactA, Copy::IntactB, record_a(), {}},
      {Copy::IntactA, Copy::NotJson, record_a(), {}},
      {Copy::NotJson, Copy::IntactB, record_b(), {}},
      {Copy::Version2, Copy::IntactB, record_b(), {}},
      {Copy::OtherMachine, Copy::IntactB, record_b(), {}},
      {Copy::Folder, Copy::IntactB, record_b(), {}},
      {Copy::Absent, Copy::Version2, std::nullopt, {false, true}},
      {Copy::NotJson, Copy::Absent, std::nullopt, {true, false}},
      {Copy::NotJson, Copy::NotJson, std::nullopt, {true, true}},
      {Copy::OtherMachine, Copy::Absent, std::nullopt, {true, false}},
      {Copy::Version2, Copy::Folder, std::nullopt, {true, true}},
      {Copy::OtherMachine, Copy::OtherMachine, std::nullopt, {true, true}},
  };
  // Named in the trace of a failure, since all rows share the same assertions.
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    StoreSandbox sandbox;
    place(c.roaming, sandbox.roaming(kFile));
    place(c.local, sandbox.local(kFile));
    // Taken before the load, to compare with the files afterwards.
    const auto before_roaming = read_file(sandbox.roaming(kFile));
    const auto before_local = read_file(sandbox.local(kFile));

    const auto loaded = load_activation(sandbox.env());
    if (c.failing_copies.empty()) {
      ASSERT_TRUE(loaded.has_value()) << loaded.error();
      EXPECT_EQ(*loaded, c.record);
    } else {
      // Builds the message in roaming, local order. In row 9 only the local copy is damaged, so
      // its path and cause follow the heading directly; in row 11 both are listed with "；" between
      // them.
      std::string expected = "学习舱激活信息无法恢复：";
      if (c.failing_copies[0]) expected += text_of(sandbox.roaming(kFile)) + "：" + cause_of(c.roaming);
      if (c.failing_copies[0] && c.failing_copies[1]) expected += "；";
      if (c.failing_copies[1]) expected += text_of(sandbox.local(kFile)) + "：" + cause_of(c.local);
      ASSERT_FALSE(loaded.has_value());
      EXPECT_EQ(loaded.error(), expected);
    }
    // A load never repairs, copies or deletes.
    EXPECT_EQ(read_file(sandbox.roaming(kFile)), before_roaming);
    EXPECT_EQ(read_file(sandbox.local(kFile)), before_local);
  }
}

// ---- reading one copy -------------------------------------------------------

TEST(ReadRecord, CauseOfEachKindOfDamage) {
  StoreSandbox sandbox;
  // Saved in another sandbox, yet its blob opens with this one's protector, as the "as written"
  // case confirms.
  const std::string good = saved_bytes(record_b());
  const std::string blob = nlohmann::json::parse(good).at("protectedDeviceSecret").get<std::string>();
  auto without = [&](std::string_view member_and_value) { return replaced(good, member_and_value, ""); };
  // Seals any bytes properly, so a case can have a valid blob whose content is wrong.
  auto sealed = [&](std::string_view plain) {
    const auto bytes = sandbox.protector().protect(std::vector<unsigned char>(plain.begin(), plain.end()));
    return encode_base64(*bytes);
  };

  struct Case {
    std::string name;
    std::string bytes;
    std::optional<std::string> cause;  // nullopt: reads as record B
  };
  // The cases follow the order of the checks: the form of the JSON, then the version, then the
  // ciphertext, then the secret. Versions 0 and 255 fit the stored form and are merely
  // unsupported, while 256 and -1 count as damage. "QR==" decodes to the byte 0x41 with the bits
  // 0001 left over, where the canonical text is "QQ==". The line break is written as a JSON
  // escape, so the JSON stays valid and only the Base64 is wrong. An empty ciphertext is valid
  // Base64 for no bytes and fails at unprotecting.
  const Case cases[] = {
      {"as written", good, std::nullopt},
      {"JSON white space after", good + " \r\n\t", std::nullopt},
      {"members reordered, unknown member, optional ones absent",
       R"({"wordLabUrl":"https://cloud.example.com/word-lab/","extra":{"x":[1,2]},"protectedDeviceSecret":")" + blob +
           R"(","deviceId":"dev-b","apiBase":"https://cloud.example.com/api/v1","version":1})",
       std::nullopt},
      {"unknown member repeated, with repeats inside",
       replaced(good, "\"version\":1,", R"("x":1,"x":{"y":1,"y":2},"version":1,)"), std::nullopt},
      {"empty file", "", "内容已损坏"},
      {"not JSON", "garbage", "内容已损坏"},
      {"an array", "[]", "内容已损坏"},
      {"content after the object", good + "x", "内容已损坏"},
      {"a second object", good + "{}", "内容已损坏"},
      {"NUL after the object", good + std::string(1, '\0'), "内容已损坏"},
      {"byte order mark", "\xEF\xBB\xBF" + good, "内容已损坏"},
      {"repeated required member", replaced(good, "\"deviceId\":", "\"deviceId\":\"x\",\"deviceId\":"), "内容已损坏"},
      {"repeated optional member", replaced(good, "\"campusId\":", "\"campusId\":null,\"campusId\":"), "内容已损坏"},
      {"version missing", without("\"version\":1,"), "内容已损坏"},
      {"apiBase missing", without("\"apiBase\":\"https://cloud.example.com/api/v1\","), "内容已损坏"},
      {"deviceId missing", without("\"deviceId\":\"dev-b\","), "内容已损坏"},
      {"protectedDeviceSecret missing", without("\"protectedDeviceSecret\":\"" + blob + "\","), "内容已损坏"},
      {"wordLabUrl missing", without(",\"wordLabUrl\":\"https://cloud.example.com/word-lab/\""), "内容已损坏"},
      {"deviceId null", replaced(good, "\"deviceId\":\"dev-b\"", "\"deviceId\":null"), "内容已损坏"},
      {"deviceId a number", replaced(good, "\"deviceId\":\"dev-b\"", "\"deviceId\":7"), "内容已损坏"},
      {"campusName a number", replaced(good, "\"campusName\":null", "\"campusName\":7"), "内容已损坏"},
      {"version a text", replaced(good, "\"version\":1", "\"version\":\"1\""), "内容已损坏"},
      {"version a fraction", replaced(good, "\"version\":1", "\"version\":1.0"), "内容已损坏"},
      {"version negative", replaced(good, "\"version\":1", "\"version\":-1"), "内容已损坏"},
      {"version above 255", replaced(good, "\"version\":1", "\"version\":256"), "内容已损坏"},
      {"version 0", replaced(good, "\"version\":1", "\"version\":0"), "版本不受支持"},
      {"version 255", replaced(good, "\"version\":1", "\"version\":255"), "版本不受支持"},
      {"ciphertext wrongly padded", replaced(good, blob, blob.substr(0, blob.size() - 1)), "设备密钥密文格式无效"},
      {"ciphertext with stray bits", replaced(good, blob, "QR=="), "设备密钥密文格式无效"},
      {"ciphertext with a line break", replaced(good, blob, blob.substr(0, 8) + "\\n" + blob.substr(8)),
       "设备密钥密文格式无效"},
      {"ciphertext empty", replaced(good, blob, ""), kUnopenable},
      {"ciphertext of another kind", replaced(good, blob, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
       kUnopenable},
      {"secret that is not UTF-8", replaced(good, blob, sealed("\xFF\xFE")), "设备密钥解密结果无效"},
  };
  for (const auto& c : cases) {
    const auto record = read_record(c.bytes, sandbox.protector());
    // Unknown members and a different member order must not show in the result, hence the
    // comparison with the whole record.
    if (!c.cause) {
      ASSERT_TRUE(record.has_value()) << c.name << ": " << record.error();
      EXPECT_EQ(*record, record_b()) << c.name;
    } else {
      ASSERT_FALSE(record.has_value()) << c.name;
      EXPECT_EQ(record.error(), *c.cause) << c.name;
    }
  }
}

// ---- save ---------------------------------------------------------------------

TEST(SaveActivation, WritesTheStoredRecordCompactlyInItsMemberOrder) {
  StoreSandbox sandbox;
  // The folder does not exist beforehand, so the save has to create it.
  ASSERT_FALSE(std::filesystem::exists(sandbox.roaming_folder()));
  ASSERT_TRUE(save_activation(record_a(), sandbox.env()).has_value());

  const auto bytes = read_file(sandbox.roaming(kFile));
  ASSERT_TRUE(bytes.has_value());
  // Both copies hold the same bytes.
  EXPECT_EQ(read_file(sandbox.local(kFile)), bytes);
  const std::string blob = nlohmann::json::parse(*bytes).at("protectedDeviceSecret").get<std::string>();
  EXPECT_EQ(*bytes,
            "{\"campusName\":\"\xE5\x8C\x97\xE5\x8C\xBA\xE6\xA0\xA1\xE5\x9B\xAD\",\"campusId\":\"campus-7\","
            "\"tenantName\":\"\xE7\xBB\xB4\xE5\xB0\x94\xE8\x8E\xAB\xE5\xAD\xA6\xE9\x99\xA2\","
            "\"deviceLabel\":\"3\xE5\x8F\xB7\xE5\xAD\xA6\xE4\xB9\xA0\xE8\x88\xB1\","
            "\"activatedAt\":\"2024-03-01T08:00:00.000Z\",\"version\":1,"
            "\"apiBase\":\"https://cloud.example.com/api/v1\",\"deviceId\":\"dev-a\","
            "\"protectedDeviceSecret\":\"" +
                blob + "\",\"wordLabUrl\":\"https://cloud.example.com/word-lab/\"}");
  // Neither the plain secret nor its member name may reach the file. The search is case-sensitive,
  // so the capital D in "protectedDeviceSecret" does not match.
  EXPECT_EQ(bytes->find("secret-a"), std::string::npos);
  EXPECT_EQ(bytes->find("deviceSecret"), std::string::npos);

  // Opens the blob by hand, without load_activation, to show that it really contains the secret.
  const auto decoded = decode_base64_strict(blob);
  ASSERT_TRUE(decoded.has_value());
  const auto plain = sandbox.protector().unprotect(*decoded);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->text(), "secret-a");

  const auto loaded = load_activation(sandbox.env());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, record_a());
}

TEST(SaveActivation, AbsentOptionalMembersAreStoredAsNullAndValuesAreNotTrimmed) {
  StoreSandbox sandbox;
  auto record = record_b();
  // Surrounded by white space but not blank, so it must be accepted and come back unchanged.
  record.deviceId = " dev-b\t";
  ASSERT_TRUE(save_activation(record, sandbox.env()).has_value());
  const auto bytes = read_file(sandbox.roaming(kFile)).value_or("");
  EXPECT_TRUE(bytes.starts_with(
      R"({"campusName":null,"campusId":null,"tenantName":null,"deviceLabel":null,"activatedAt":null,"version":1,)"));
  // In the raw string \t is a backslash and a letter: the file holds the JSON escape of the tab.
  EXPECT_NE(bytes.find(R"("deviceId":" dev-b\t")"), std::string::npos);
  EXPECT_EQ(load_activation(sandbox.env()).value(), record);
}

TEST(SaveActivation, BlankRequiredMemberWritesNothing) {
  using Member = std::string EnrollmentRecord::*;
  // Every required member is tried with every blank text, each time in a new sandbox, so a file
  // left by one round cannot hide in the next.
  for (Member member : {&EnrollmentRecord::apiBase, &EnrollmentRecord::deviceId, &EnrollmentRecord::deviceSecret,
                        &EnrollmentRecord::wordLabUrl}) {
    // Unicode spaces count as blank too: U+3000 is the ideographic space, U+00A0 the no-break
    // space and U+2003 the em space.
    for (const char* blank : {"", "   ", "\t\r\n", "\u3000", "\u00A0 \u2003"}) {
      StoreSandbox sandbox;
      auto record = record_a();
      record.*member = blank;
      const auto saved = save_activation(record, sandbox.env());
      ASSERT_FALSE(saved.has_value());
      EXPECT_EQ(saved.error(), "学习舱激活信息不完整");
      // Not even the folders may appear, so the check has to come before any work on disk.
      EXPECT_FALSE(std::filesystem::exists(sandbox.config_home()));
      EXPECT_FALSE(std::filesystem::exists(sandbox.data_home()));
    }
  }
}

TEST(SaveActivation, ProtectionFailureNamesTheCodeAndWritesNothing) {
  StoreSandbox sandbox;
  // Stores record B first, so the test can see that a failed save leaves the earlier file as it
  // was.
  ASSERT_TRUE(save_activation(record_b(), sandbox.env()).has_value());
  const auto before = read_file(sandbox.roaming(kFile));
  // Has no value where protection cannot be made to fail; the test is then skipped.
  const auto code = sandbox.break_protection();
  if (!code) GTEST_SKIP() << "this platform's protection cannot be made to fail";
  const auto saved = save_activation(record_a(), sandbox.env());
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), "设备密钥加密失败，Windows错误码：" + std::to_string(*code));
  EXPECT_EQ(read_file(sandbox.roaming(kFile)), before);
}

TEST(SaveActivation, TextThatCannotBeWrittenAsJsonWritesNothing) {
  StoreSandbox sandbox;
  auto record = record_a();
  // The bytes FF and FE never occur in UTF-8, so the strict serialiser refuses the record.
  record.campusName = "\xFF\xFE not UTF-8";
  const auto saved = save_activation(record, sandbox.env());
  ASSERT_FALSE(saved.has_value());
  // Only the heading is compared, because the serialiser words the rest.
  EXPECT_TRUE(saved.error().starts_with("无法序列化学习舱激活信息：")) << saved.error();
  EXPECT_FALSE(std::filesystem::exists(sandbox.config_home()));
}

TEST(SaveActivation, OneUnwritableCopyIsNotReported) {
  StoreSandbox sandbox;
  // With a file in place of the config folder, the roaming folder cannot be created. The local
  // copy alone is enough for the save to succeed.
  write_file(sandbox.config_home(), "a file where the config folder belongs");
  ASSERT_TRUE(save_activation(record_a(), sandbox.env()).has_value());
  EXPECT_EQ(load_activation(sandbox.env()).value(), record_a());
}

TEST(SaveActivation, NoWritableCopyNamesBothPaths) {
  StoreSandbox sandbox;
  // Both places are blocked, so no copy can be written and the save has to fail with both causes,
  // roaming first.
  write_file(sandbox.config_home(), "file");
  write_file(sandbox.data_home(), "file");
  const auto saved = save_activation(record_a(), sandbox.env());
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), "无法保存学习舱激活信息：" + text_of(sandbox.roaming(kFile)) + "：" +
                               reason_of(Fault::FileOnTheWay) + "；" + text_of(sandbox.local(kFile)) + "：" +
                               reason_of(Fault::FileOnTheWay));
}

TEST(SaveActivation, ReadOnlyRoamingCopyKeepsTheOlderRecordThatLoadThenAnswers) {
  StoreSandbox sandbox;
  // Both copies start as record B. The roaming one is then locked, so the next save can replace
  // only the local one.
  ASSERT_TRUE(save_activation(record_b(), sandbox.env()).has_value());
  testing::hand_to_saving_user(sandbox.root());
  testing::make_unwritable(sandbox.roaming(kFile));

  EXPECT_TRUE(testing::as_saving_user([&] { return save_activation(record_a(), sandbox.env()).has_value(); }));
  // Load prefers the roaming copy, so it still answers the older record B although the save of A
  // reported success.
  EXPECT_EQ(load_activation(sandbox.env()).value(), record_b());
  testing::make_writable(sandbox.roaming(kFile));
  // With the roaming copy gone, load reaches the local one, which proves that A was written there.
  std::filesystem::remove(sandbox.roaming(kFile));
  EXPECT_EQ(load_activation(sandbox.env()).value(), record_a());
}

// ---- clear --------------------------------------------------------------------

TEST(ClearActivation, RemovesBothCopiesAndNothingElse) {
  StoreSandbox sandbox;
  ASSERT_TRUE(clear_activation(sandbox.env()).has_value());  // nothing stored yet
  ASSERT_TRUE(save_activation(record_a(), sandbox.env()).has_value());
  // A neighbour in the same folder, which clearing must leave alone.
  write_file(sandbox.roaming("cabin-installation-v1.txt"), "installation-1");
  ASSERT_TRUE(clear_activation(sandbox.env()).has_value());
  EXPECT_FALSE(std::filesystem::exists(sandbox.roaming(kFile)));
  EXPECT_FALSE(std::filesystem::exists(sandbox.local(kFile)));
  // Only the files go; their folders stay.
  EXPECT_TRUE(std::filesystem::is_directory(sandbox.roaming_folder()));
  EXPECT_TRUE(std::filesystem::is_directory(sandbox.local_folder()));
  EXPECT_EQ(read_file(sandbox.roaming("cabin-installation-v1.txt")), "installation-1");
  // A cleared store loads successfully with no record, which is not an error.
  EXPECT_EQ(load_activation(sandbox.env()).value(), std::nullopt);
}

TEST(ClearActivation, ACopyThatCannotBeDeletedIsNamedAndTheOtherIsStillDeleted) {
  StoreSandbox sandbox;
  ASSERT_TRUE(save_activation(record_a(), sandbox.env()).has_value());
  // Frees the name so that a folder can take its place. The file put inside matters:
  // std::filesystem::remove would delete an empty folder.
  std::filesystem::remove(sandbox.roaming(kFile));
  write_file(sandbox.roaming(kFile) / "held", "a folder in the file's place cannot be deleted as a file");
  const auto cleared = clear_activation(sandbox.env());
  ASSERT_FALSE(cleared.has_value());
  EXPECT_EQ(cleared.error(),
            "无法清除学习舱激活信息：" + text_of(sandbox.roaming(kFile)) + "：" + reason_of(Fault::FolderAtPath));
  // The failure on the roaming copy must not stop the deletion of the local one.
  EXPECT_FALSE(std::filesystem::exists(sandbox.local(kFile)));
}

TEST(ClearActivation, AFolderOnTheWayThatIsAFileMeansNothingToDelete) {
  StoreSandbox sandbox;
  // Nothing can exist below a path that is a file, so clearing treats the copy as already gone and
  // succeeds.
  write_file(sandbox.roaming_folder(), "file");
  EXPECT_TRUE(clear_activation(sandbox.env()).has_value());
}

// ---- folders that cannot be located -----------------------------------------------

TEST(StoreCommandsWithoutFolders, FailBeforeTouchingAnyFile) {
  StoreSandbox sandbox;
  // The roaming folder is still known here, but each command needs both folders and so fails with
  // the text for the local one.
  sandbox.lose_local_folder();
  const std::string local_text = StoreSandbox::local_folder_lost_text();
  EXPECT_EQ(save_activation(record_a(), sandbox.env()).error(), local_text);
  EXPECT_EQ(load_activation(sandbox.env()).error(), local_text);
  EXPECT_EQ(clear_activation(sandbox.env()).error(), local_text);
  // Nothing was created in the roaming place either, though it could be located: the paths are
  // resolved before any writing.
  EXPECT_FALSE(std::filesystem::exists(sandbox.config_home()));

  // Now both folders are lost. The roaming one is asked for first, so its text is the one
  // returned.
  sandbox.lose_roaming_folder();
  EXPECT_EQ(load_activation(sandbox.env()).error(), StoreSandbox::roaming_folder_lost_text());
}

}  // namespace
}  // namespace tavix::store
