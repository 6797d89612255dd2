#pragma once
// The booth's enrollment record as the page and the host exchange it.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tavix::store {

struct EnrollmentRecord {
  std::optional<std::string> campusName;
  std::optional<std::string> campusId;
  std::optional<std::string> tenantName;
  std::optional<std::string> deviceLabel;
  std::optional<std::string> activatedAt;
  std::string apiBase;
  std::string deviceId;
  std::string deviceSecret;
  std::string wordLabUrl;

  bool operator==(const EnrollmentRecord&) const = default;
};

// The record as the page receives it: every member, absent optional ones as null.
nlohmann::json to_page_json(const EnrollmentRecord& record);

}  // namespace tavix::store
