/*
 * Converts a record into one flat JSON object for the page, with the device secret in plain text.
 */
#include "enrollment_record.h"

namespace tavix::store {

namespace {

nlohmann::json text_or_null(const std::optional<std::string>& value) {
  // Both arms are built as json so that the conditional has one type. Present but empty text stays
  // an empty string; only a missing value becomes null.
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json to_page_json(const EnrollmentRecord& record) {
  return {
      {"campusName", text_or_null(record.campusName)},
      {"campusId", text_or_null(record.campusId)},
      {"tenantName", text_or_null(record.tenantName)},
      {"deviceLabel", text_or_null(record.deviceLabel)},
      {"activatedAt", text_or_null(record.activatedAt)},
      {"apiBase", record.apiBase},
      {"deviceId", record.deviceId},
      {"deviceSecret", record.deviceSecret},
      {"wordLabUrl", record.wordLabUrl},
  };
}

}  // namespace tavix::store
