#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Storage.h"

namespace morvane::platform {

// AES in CBC mode with PKCS#7 padding, on OpenSSL. The key is 16, 24 or 32 bytes (AES-128,
// -192, -256) and the IV 16 bytes; another length is an error result, never an exception.
using Bytes = std::vector<unsigned char>;
IoValue<Bytes> aesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
IoValue<Bytes> aesCbcDecrypt(const Bytes& cipher, std::string_view key, std::string_view iv);

// Standard Base64 ("+", "/", "=" padding), without line breaks.
std::string base64Encode(const Bytes& bytes);
// Refuses text that is not Base64.
IoValue<Bytes> base64Decode(std::string_view text);

} // namespace morvane::platform
