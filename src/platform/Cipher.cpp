/*
 * Wraps OpenSSL's EVP calls for AES-CBC and Base64 and turns their failures into error results.
 * Encryption and decryption share one routine that differs only in a flag, so the length checks
 * and buffer rules hold for both directions.
 */
#include "platform/Cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace morvane::platform {

namespace {

// The key length alone picks the AES variant; null tells run() that the length is not supported.
const EVP_CIPHER* cbcFor(size_t keyBytes) {
    switch (keyBytes) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

IoValue<Bytes> run(bool encrypt, const unsigned char* in, size_t size, std::string_view key,
                   std::string_view iv) {
    const EVP_CIPHER* cipher = cbcFor(key.size());
    if (!cipher)
        return IoResult::Fail("an AES key is 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    if (iv.size() != 16)
        return IoResult::Fail("an AES-CBC initialisation vector is 16 bytes, not " +
                              std::to_string(iv.size()));
    // OpenSSL takes lengths as int. The margin of 32 keeps both the cast and the padded output
    // length within that range.
    if (size > size_t(INT32_MAX) - 32)
        return IoResult::Fail("the text is too long to encipher");
    // The unique_ptr frees the context on each of the returns below.
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return IoResult::Fail("the cipher could not be set up");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1)
        return IoResult::Fail("the cipher could not be set up");
    // Padding adds 1 to 16 bytes: 16 bytes of plain text become 32, and 5 become 16.
    Bytes out(size + 16);
    int written = 0, last = 0;
    // Final must write behind what Update produced. When deciphering it also checks the padding,
    // so damage often shows up only here.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, int(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return IoResult::Fail(encrypt ? "the text could not be enciphered"
                                      : "the text could not be deciphered (wrong key or damaged)");
    // The buffer was sized for the worst case; cut it to the bytes really written.
    out.resize(size_t(written + last));
    return out;
}

} // namespace

IoValue<Bytes> aesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return run(true, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), key, iv);
}

IoValue<Bytes> aesCbcDecrypt(const Bytes& cipher, std::string_view key, std::string_view iv) {
    return run(false, cipher.data(), cipher.size(), key, iv);
}

std::string base64Encode(const Bytes& bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8. The
    // terminating zero that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

IoValue<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return IoResult::Fail("Base64 text comes in groups of four characters");
    Bytes out(text.size() / 4 * 3);
    const int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0)
        return IoResult::Fail("the text is not Base64");
    // EVP_DecodeBlock keeps the bytes the padding stands for.
    size_t size = size_t(n);
    // Take one byte off for each trailing "=": "QUI=" decodes to three bytes, of which the two of
    // "AB" remain.
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i)
        --size;
    out.resize(size);
    return out;
}

} // namespace morvane::platform
