#include "machine_bound_protector.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "sodium_ready.h"
#include "windows_error_codes.h"

namespace tavix::store {

namespace {

// Blob layout: header | nonce | ciphertext with its tag. The header names the
// format and its version and is authenticated as associated data, so a blob
// of another format or version never decrypts.
constexpr std::array<unsigned char, 5> kHeader = {'T', 'X', 'M', 'B', 1};
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

// Binds the key to this program as well as to the machine: another program
// deriving a key from the same machine id gets a different one.
constexpr std::string_view kKeyContext = "com.velmo.durvo.cabin/device-secret-protection/v1";

static_assert(kKeyBytes == crypto_generichash_BYTES);

}  // namespace

MachineBoundProtector::MachineBoundProtector(MachineIdSource machine_id) : machine_id_(std::move(machine_id)) {}

std::expected<SecretBytes, std::uint32_t> MachineBoundProtector::derive_key() const {
  if (!sodium_ready()) return std::unexpected(error_code::kInternalError);
  const auto id = machine_id_();
  if (!id) return std::unexpected(id.error());
  // A machine id is 32 characters, within BLAKE2b's key sizes (16 to 64).
  if (id->size() < crypto_generichash_KEYBYTES_MIN || id->size() > crypto_generichash_KEYBYTES_MAX)
    return std::unexpected(error_code::kBadFormat);
  SecretBytes key(kKeyBytes);
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(kKeyContext.data()),
                     kKeyContext.size(), reinterpret_cast<const unsigned char*>(id->data()), id->size());
  return key;
}

std::expected<std::vector<unsigned char>, std::uint32_t> MachineBoundProtector::protect(
    std::span<const unsigned char> plain) const {
  auto key = derive_key();
  if (!key) return std::unexpected(key.error());

  std::vector<unsigned char> blob(kHeader.size() + kNonceBytes + plain.size() + kTagBytes);
  std::copy(kHeader.begin(), kHeader.end(), blob.begin());
  unsigned char* nonce = blob.data() + kHeader.size();
  randombytes_buf(nonce, kNonceBytes);
  unsigned long long sealed_length = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &sealed_length, plain.data(), plain.size(),
                                             kHeader.data(), kHeader.size(), nullptr, nonce, key->data());
  blob.resize(kHeader.size() + kNonceBytes + sealed_length);
  return blob;
}

std::expected<SecretBytes, std::uint32_t> MachineBoundProtector::unprotect(std::span<const unsigned char> blob) const {
  if (blob.size() < kHeader.size() + kNonceBytes + kTagBytes ||
      !std::equal(kHeader.begin(), kHeader.end(), blob.begin()))
    return std::unexpected(error_code::kInvalidData);
  auto key = derive_key();
  if (!key) return std::unexpected(key.error());

  const unsigned char* nonce = blob.data() + kHeader.size();
  const unsigned char* sealed = nonce + kNonceBytes;
  const std::size_t sealed_length = blob.size() - kHeader.size() - kNonceBytes;
  SecretBytes plain(sealed_length - kTagBytes);
  unsigned long long plain_length = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plain_length, nullptr, sealed, sealed_length,
                                                 kHeader.data(), kHeader.size(), nonce, key->data()) != 0)
    return std::unexpected(error_code::kInvalidData);
  return plain;
}

}  // namespace tavix::store
