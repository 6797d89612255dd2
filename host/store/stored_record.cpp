/*
 * Turns a StoredRecord into its JSON text and back. Tables pair each JSON name with a pointer to
 * the struct member, so one loop can handle members of the same kind. Reading is all or nothing:
 * the first member that does not fit discards the whole record.
 */
#include "stored_record.h"

#include <array>

#include <nlohmann/json.hpp>

#include "strict_json.h"

namespace tavix::store {

namespace {

using OptionalMember = std::optional<std::string> StoredRecord::*;
using RequiredMember = std::string StoredRecord::*;

struct OptionalField {
  const char* name;
  OptionalMember member;
};
struct RequiredField {
  const char* name;
  RequiredMember member;
};

// The writer emits these first and in this order, so reordering the table changes the bytes of the
// file.
constexpr std::array<OptionalField, 5> kOptionalFields = {{
    {"campusName", &StoredRecord::campusName},
    {"campusId", &StoredRecord::campusId},
    {"tenantName", &StoredRecord::tenantName},
    {"deviceLabel", &StoredRecord::deviceLabel},
    {"activatedAt", &StoredRecord::activatedAt},
}};
// Only the reader loops over this table. The writer names the same members itself, so a new
// required member needs an entry here, one in kRecordMembers and a line in write_stored_record.
constexpr std::array<RequiredField, 4> kRequiredFields = {{
    {"apiBase", &StoredRecord::apiBase},
    {"deviceId", &StoredRecord::deviceId},
    {"protectedDeviceSecret", &StoredRecord::protectedDeviceSecret},
    {"wordLabUrl", &StoredRecord::wordLabUrl},
}};

// The record's own members: none of them may appear twice. Repeats among
// other members are ignored along with those members.
constexpr std::array<std::string_view, 10> kRecordMembers = {
    "campusName", "campusId", "tenantName", "deviceLabel",           "activatedAt",
    "version",    "apiBase",  "deviceId",   "protectedDeviceSecret", "wordLabUrl",
};

// An absent value is written as null, not left out.
nlohmann::ordered_json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The parser keeps 1 as unsigned and -1 as signed, while 1.0 is a floating-point number and
// matches neither branch. The range check comes before the cast, which would otherwise turn 256
// into 0.
std::optional<std::uint8_t> read_version(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= 255) return static_cast<std::uint8_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= 0 && number <= 255) return static_cast<std::uint8_t>(number);
  }
  return std::nullopt;
}

}  // namespace

std::expected<std::string, std::string> write_stored_record(const StoredRecord& record) {
  // Insertion order is the file's member order.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& field : kOptionalFields) object[field.name] = text_or_null(record.*field.member);
  object["version"] = record.version;
  object["apiBase"] = record.apiBase;
  object["deviceId"] = record.deviceId;
  object["protectedDeviceSecret"] = record.protectedDeviceSecret;
  object["wordLabUrl"] = record.wordLabUrl;
  try {
    // An indent of -1 gives the compact form. The strict handler throws on text that is not UTF-8,
    // and the catch below turns that into the error result.
    return object.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const nlohmann::ordered_json::exception& error) {
    return std::unexpected(std::string(error.what()));
  }
}

std::optional<StoredRecord> read_stored_record(std::string_view bytes) {
  const auto object = parse_single_json_object(bytes, kRecordMembers);
  if (!object) return std::nullopt;

  StoredRecord record;
  for (const auto& field : kOptionalFields) {
    const auto found = object->find(field.name);
    // Missing and null both leave the member empty; any other type than a string rejects the
    // record.
    if (found == object->end() || found->is_null()) continue;
    if (!found->is_string()) return std::nullopt;
    record.*field.member = found->get<std::string>();
  }
  const auto version = object->find("version");
  if (version == object->end()) return std::nullopt;
  const auto version_number = read_version(*version);
  if (!version_number) return std::nullopt;
  // Not compared with kStoredRecordVersion here: a 2 is returned as 2, so the caller can tell
  // another version from damaged content.
  record.version = *version_number;
  for (const auto& field : kRequiredFields) {
    const auto found = object->find(field.name);
    if (found == object->end() || !found->is_string()) return std::nullopt;
    record.*field.member = found->get<std::string>();
  }
  return record;
}

}  // namespace tavix::store
