/*
 * Saves, loads and clears the enrollment record at each path that resolve_store_paths gives. A
 * save checks the required members, seals the device secret, serializes the record and only then
 * hands the JSON to mirrored_write. A load walks the paths in order and answers the first copy
 * that read_record can parse and unseal, gathering a cause for each present copy that fails. The
 * paths are resolved anew on every call, and the protector and folders come from the caller's
 * StoreEnvironment.
 */
#include "activation_store.h"

#include <array>
#include <cstdint>
#include <limits>

#include "file_layer.h"
#include "mirrored_write.h"
#include "secret_bytes.h"
#include "store_paths.h"
#include "store_texts.h"
#include "stored_record.h"
#include "strict_base64.h"
#include "unicode_text.h"

namespace tavix::store {

namespace {

// Largest length an unsigned 32-bit field can hold: 4294967295 passes, 4294967296 does not. It is
// checked on the secret before protect and on the ciphertext before unprotect.
constexpr bool fits_32_bits(std::size_t length) { return length <= std::numeric_limits<std::uint32_t>::max(); }

// The members a save may not leave blank, in the order they are checked.
constexpr std::array<std::string EnrollmentRecord::*, 4> kRequiredOnSave = {
    &EnrollmentRecord::apiBase,
    &EnrollmentRecord::deviceId,
    &EnrollmentRecord::deviceSecret,
    &EnrollmentRecord::wordLabUrl,
};

// Only the four listed members count; the optional ones may be absent or blank.
bool has_blank_required_member(const EnrollmentRecord& record) {
  for (auto member : kRequiredOnSave)
    if (is_blank(record.*member)) return true;
  return false;
}

std::string cause_of(const std::filesystem::path& path, std::string_view reason) {
  return path_text(path) + std::string(texts::kColon) + std::string(reason);
}

// Protects the device secret and answers the blob in Base64. The plain copy is
// wiped right after protection, whatever its outcome.
std::expected<std::string, std::string> protect_device_secret(std::string_view secret, const DataProtector& protector) {
  SecretBytes plain(secret);
  if (!fits_32_bits(plain.size())) return std::unexpected(std::string(texts::kActivationKeyTooLong));
  auto blob = protector.protect(plain.bytes());
  plain.wipe();
  if (!blob) return std::unexpected(std::string(texts::kProtectFailed) + std::to_string(blob.error()));
  return encode_base64(*blob);
}

}  // namespace

// Writing is the last step, so a blank member, a failed protection or a failed serialization
// leaves the stored copies as they were.
std::expected<void, std::string> save_activation(const EnrollmentRecord& record, const StoreEnvironment& env) {
  if (has_blank_required_member(record)) return std::unexpected(std::string(texts::kActivationIncomplete));

  auto protected_secret = protect_device_secret(record.deviceSecret, env.protector);
  if (!protected_secret) return std::unexpected(protected_secret.error());

  const StoredRecord stored{
      .campusName = record.campusName,
      .campusId = record.campusId,
      .tenantName = record.tenantName,
      .deviceLabel = record.deviceLabel,
      .activatedAt = record.activatedAt,
      .version = kStoredRecordVersion,
      .apiBase = record.apiBase,
      .deviceId = record.deviceId,
      .protectedDeviceSecret = std::move(*protected_secret),
      .wordLabUrl = record.wordLabUrl,
  };
  const auto json = write_stored_record(stored);
  if (!json) return std::unexpected(std::string(texts::kSerializeFailed) + json.error());

  const auto paths = resolve_store_paths(env.folders, kActivationFileName);
  if (!paths) return std::unexpected(paths.error());
  return mirrored_write(*paths, *json, texts::kActivationLabel);
}

std::expected<EnrollmentRecord, std::string> read_record(std::string_view bytes, const DataProtector& protector) {
  const auto stored = read_stored_record(bytes);
  if (!stored) return std::unexpected(std::string(texts::kDamaged));
  // Checked before the secret is decoded, so a record of another version is reported as such even
  // if its ciphertext could not be read either.
  if (stored->version != kStoredRecordVersion) return std::unexpected(std::string(texts::kVersionUnsupported));

  auto blob = decode_base64_strict(stored->protectedDeviceSecret);
  if (!blob) return std::unexpected(std::string(texts::kCiphertextMalformed));
  if (!fits_32_bits(blob->size())) return std::unexpected(std::string(texts::kCiphertextTooLong));

  auto plain = protector.unprotect(*blob);
  blob.reset();
  if (!plain) return std::unexpected(std::string(texts::kUnprotectFailed) + std::to_string(plain.error()));
  // The secret goes on into JSON through to_page_json, and JSON text must be UTF-8, so other bytes
  // are refused here.
  if (!is_valid_utf8(plain->text())) return std::unexpected(std::string(texts::kDecryptedSecretInvalid));

  return EnrollmentRecord{
      .campusName = stored->campusName,
      .campusId = stored->campusId,
      .tenantName = stored->tenantName,
      .deviceLabel = stored->deviceLabel,
      .activatedAt = stored->activatedAt,
      .apiBase = stored->apiBase,
      .deviceId = stored->deviceId,
      .deviceSecret = std::string(plain->text()),
      .wordLabUrl = stored->wordLabUrl,
  };
}

// Three outcomes: a record, an empty optional when no copy is present, or an error when copies are
// present but none can be used. With a damaged first copy and an intact second one, the second is
// returned and the first one's cause is dropped.
std::expected<std::optional<EnrollmentRecord>, std::string> load_activation(const StoreEnvironment& env) {
  const auto paths = resolve_store_paths(env.folders, kActivationFileName);
  if (!paths) return std::unexpected(paths.error());

  std::string causes;
  for (const auto& path : *paths) {
    // An absent copy adds no cause; with every copy absent, causes stays empty and the result is
    // "no record", not a failure.
    if (!file_info_available(path)) continue;
    // Starts as a failure only to have a value; both branches below replace it.
    std::expected<EnrollmentRecord, std::string> record = std::unexpected(std::string());
    if (auto bytes = read_whole_file(path, kRecordFileLimit)) {
      record = read_record(*bytes, env.protector);
    } else {
      record = std::unexpected(std::string(texts::kCannotRead) + bytes.error());
    }
    if (record) return std::optional<EnrollmentRecord>(std::move(*record));
    // The separator goes in front of every cause but the first, so two failed copies read as
    // cause, kSemicolon, cause.
    if (!causes.empty()) causes += texts::kSemicolon;
    causes += cause_of(path, record.error());
  }
  if (!causes.empty()) return std::unexpected(std::string(texts::kLoadFailed) + causes);
  return std::optional<EnrollmentRecord>();
}

// Goes on after a failure so that one stubborn copy does not keep the others from being deleted.
// Any copy left behind is named in the error, since a later load could still find it.
std::expected<void, std::string> clear_activation(const StoreEnvironment& env) {
  const auto paths = resolve_store_paths(env.folders, kActivationFileName);
  if (!paths) return std::unexpected(paths.error());

  std::string causes;
  for (const auto& path : *paths) {
    const auto removed = remove_file_if_present(path);
    if (removed) continue;
    if (!causes.empty()) causes += texts::kSemicolon;
    causes += cause_of(path, removed.error());
  }
  if (!causes.empty()) return std::unexpected(std::string(texts::kClearFailed) + causes);
  return {};
}

}  // namespace tavix::store
