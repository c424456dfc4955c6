// The backend's two uses of OpenSSL's libcrypto: hashing ids and tickets
// before they are stored, and making random ids and tickets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mvz {

// SHA-256 of the bytes, as 64 lower-case hex digits.
std::string sha256Hex(std::string_view bytes);

// `bytes` random bytes from the system's generator, as lower-case hex.
// Empty when the generator fails (never a weak fallback).
std::string randomHex(std::size_t bytes);

}  // namespace mvz
