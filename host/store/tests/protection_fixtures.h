#pragma once
// Protected blobs of the device secret "fixture-device-secret" as each of the
// booth's platforms writes them, in the stored record's Base64 form: the
// blob of one platform must fail to open on the other, with that platform's
// own failure text.

#include <string_view>

namespace tavix::store::testing {

inline constexpr std::string_view kFixtureSecret = "fixture-device-secret";

// The Linux machine-bound protection, sealed for the machine id
// "0123456789abcdef0123456789abcdef".
inline constexpr std::string_view kLinuxProtectionBlob =
    "VFhNQgEZ4MrHZUIopoC16Diimx4Q63R6Z/gTbDX4SRG3kzgTukhj7z3Z1+M/U5aQUEOLPLzEmOrCNfUQHsleLqkB";

// CryptProtectData (flags 5, no entropy, no description) as wine 8 answers it.
inline constexpr std::string_view kWindowsProtectionBlob =
    "AQAAAFdpbmUgQ3J5cHQzMiBvawABAAAAV2luZSBDcnlwdDMyIG9rAAAAAAACAAAAAAADZgAAqAAAABAAAABXaW5lIENyeXB0MzIgb2sAAAAAAA"
    "SAAACgAAAAEAAAAGvJjlXSoKjivjp6jEoC2pwYAAAAfbhChKNlhCjzszjapaeErv/hUPJQgj7eFAAAABq2nXmhOQ/8ld1pKo3/8O3HOWmR";

}  // namespace tavix::store::testing
