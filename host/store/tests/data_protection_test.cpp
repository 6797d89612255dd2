// The platform's protection of the device secret, as the store meets it: a
// blob opens again on this machine, a blob changed by one byte or written by
// the other platform does not, and the record's cause then names the
// decryption and the system's code.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "activation_store.h"
#include "store_sandbox.h"
#include "strict_base64.h"

namespace tavix::store {
namespace {

using testing::read_file;
using testing::StoreSandbox;

std::vector<unsigned char> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

EnrollmentRecord fixture_record() {
  return {.apiBase = "https://cloud.example.com/api/v1",
          .deviceId = "dev-fixture",
          .deviceSecret = std::string(testing::kFixtureSecret),
          .wordLabUrl = "https://cloud.example.com/word-lab/"};
}

// The stored record of `fixture_record()` with `blob` as its protected secret.
std::string record_with_blob(std::string_view blob) {
  return R"({"version":1,"apiBase":"https://cloud.example.com/api/v1","deviceId":"dev-fixture",)"
         R"("protectedDeviceSecret":")" +
         std::string(blob) + R"(","wordLabUrl":"https://cloud.example.com/word-lab/"})";
}

const std::string kUnopenable = "设备密钥解密失败，Windows错误码：" + std::to_string(testing::kUnopenableBlobCode);

TEST(DataProtection, ABlobOpensAgainOnThisMachineAndHidesTheSecret) {
  StoreSandbox sandbox;
  const auto first = sandbox.protector().protect(bytes_of("dev-secret-学习舱"));
  const auto second = sandbox.protector().protect(bytes_of("dev-secret-学习舱"));
  ASSERT_TRUE(first.has_value()) << first.error();
  ASSERT_TRUE(second.has_value()) << second.error();
  EXPECT_NE(*first, *second);
  EXPECT_EQ(std::string(first->begin(), first->end()).find("dev-secret"), std::string::npos);

  const auto plain = sandbox.protector().unprotect(*first);
  ASSERT_TRUE(plain.has_value()) << plain.error();
  EXPECT_EQ(plain->text(), "dev-secret-学习舱");

  // And through the store: what a save wrote, a load answers.
  ASSERT_TRUE(save_activation(fixture_record(), sandbox.env()).has_value());
  EXPECT_EQ(load_activation(sandbox.env()).value(), fixture_record());
}

TEST(DataProtection, OneChangedByteFailsWithTheDecryptionTextAndTheSystemCode) {
  StoreSandbox sandbox;
  ASSERT_TRUE(save_activation(fixture_record(), sandbox.env()).has_value());
  const auto saved = nlohmann::json::parse(read_file(sandbox.roaming("cabin-activation-v1.json")).value_or("{}"));
  auto blob = decode_base64_strict(saved.at("protectedDeviceSecret").get<std::string>()).value();
  ASSERT_TRUE(read_record(record_with_blob(encode_base64(blob)), sandbox.protector()).has_value());

  // The last byte belongs to the blob's integrity check on both platforms.
  blob.back() ^= 0x01;
  const auto record = read_record(record_with_blob(encode_base64(blob)), sandbox.protector());
  ASSERT_FALSE(record.has_value());
  EXPECT_EQ(record.error(), kUnopenable);
}

TEST(DataProtection, TheOtherPlatformsBlobDoesNotOpenHere) {
  StoreSandbox sandbox;
  const auto record = read_record(record_with_blob(testing::kOtherPlatformBlob), sandbox.protector());
  ASSERT_FALSE(record.has_value());
  EXPECT_EQ(record.error(), kUnopenable);
}

}  // namespace
}  // namespace tavix::store
