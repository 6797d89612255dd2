#pragma once
// The enrollment record file's content: one compact JSON object whose device
// secret is kept only as a protected blob in Base64.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace tavix::store {

inline constexpr std::uint8_t kStoredRecordVersion = 1;

struct StoredRecord {
  std::optional<std::string> campusName;
  std::optional<std::string> campusId;
  std::optional<std::string> tenantName;
  std::optional<std::string> deviceLabel;
  std::optional<std::string> activatedAt;
  std::uint8_t version = kStoredRecordVersion;
  std::string apiBase;
  std::string deviceId;
  std::string protectedDeviceSecret;
  std::string wordLabUrl;
};

// Compact JSON, members in the file's fixed order, UTF-8 unescaped.
// Fails with the serialiser's reason (e.g. a text that is not UTF-8).
std::expected<std::string, std::string> write_stored_record(const StoredRecord& record);

// The record, or nullopt when the bytes are not exactly one object of the
// stored form (required member missing, a member of the record repeated,
// a member of the wrong type, `version` not an integer 0..255, anything after
// the object).
// Unknown members are ignored; member order does not matter.
std::optional<StoredRecord> read_stored_record(std::string_view bytes);

}  // namespace tavix::store
