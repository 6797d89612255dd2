#pragma once
// Failure codes of the data protection layer. The booth reports them as
// "Windows错误码" (Windows error codes), so they keep the Windows numbering.

#include <cstdint>

namespace tavix::store::error_code {

using Code = std::uint32_t;

inline constexpr Code kFileNotFound = 2;      // ERROR_FILE_NOT_FOUND: no machine id on this machine
inline constexpr Code kAccessDenied = 5;      // ERROR_ACCESS_DENIED: the machine id may not be read
inline constexpr Code kBadFormat = 11;        // ERROR_BAD_FORMAT: the machine id is not a machine id
inline constexpr Code kInvalidData = 13;      // ERROR_INVALID_DATA: a blob that does not decrypt here
inline constexpr Code kNotReady = 21;         // ERROR_NOT_READY: machine id empty or "uninitialized"
inline constexpr Code kReadFault = 30;        // ERROR_READ_FAULT: the machine id could not be read
inline constexpr Code kInternalError = 1359;  // ERROR_INTERNAL_ERROR: the crypto library did not start

}  // namespace tavix::store::error_code
