#include "data_protection_api_protector.h"

#include <windows.h>

#include <dpapi.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace tavix::store {

namespace {

constexpr DWORD kProtectFlags = CRYPTPROTECT_UI_FORBIDDEN | CRYPTPROTECT_LOCAL_MACHINE;
constexpr DWORD kUnprotectFlags = CRYPTPROTECT_UI_FORBIDDEN;
static_assert(kProtectFlags == 5 && kUnprotectFlags == 1);

// An output blob of the protection calls, released with LocalFree.
struct LocalFreeDeleter {
  void operator()(BYTE* data) const noexcept { LocalFree(data); }
};
using OutputBlob = std::unique_ptr<BYTE, LocalFreeDeleter>;

// The calls take their input through a non-const pointer but do not write to it.
DATA_BLOB input_blob(std::span<const unsigned char> bytes) {
  return DATA_BLOB{static_cast<DWORD>(bytes.size()), const_cast<BYTE*>(bytes.data())};
}

bool fits_dword(std::size_t size) { return size <= std::numeric_limits<DWORD>::max(); }

}  // namespace

std::expected<std::vector<unsigned char>, std::uint32_t> DataProtectionApiProtector::protect(
    std::span<const unsigned char> plain) const {
  if (!fits_dword(plain.size())) return std::unexpected(static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
  DATA_BLOB input = input_blob(plain);
  DATA_BLOB output{};
  const BOOL sealed = CryptProtectData(&input, nullptr, nullptr, nullptr, nullptr, kProtectFlags, &output);
  const DWORD error = sealed ? ERROR_SUCCESS : GetLastError();
  const OutputBlob owned(output.pbData);
  if (!sealed) return std::unexpected(static_cast<std::uint32_t>(error));
  return std::vector<unsigned char>(output.pbData, output.pbData + output.cbData);
}

std::expected<SecretBytes, std::uint32_t> DataProtectionApiProtector::unprotect(
    std::span<const unsigned char> blob) const {
  if (!fits_dword(blob.size())) return std::unexpected(static_cast<std::uint32_t>(ERROR_INVALID_PARAMETER));
  DATA_BLOB input = input_blob(blob);
  DATA_BLOB output{};
  const BOOL opened = CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, kUnprotectFlags, &output);
  const DWORD error = opened ? ERROR_SUCCESS : GetLastError();
  const OutputBlob owned(output.pbData);
  if (!opened) return std::unexpected(static_cast<std::uint32_t>(error));

  // The plain secret: copied into a buffer that wipes itself, and wiped in
  // the system's buffer before that is released.
  SecretBytes plain(output.cbData);
  std::copy_n(output.pbData, output.cbData, plain.data());
  SecureZeroMemory(output.pbData, output.cbData);
  return plain;
}

}  // namespace tavix::store
