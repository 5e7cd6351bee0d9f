/*
 * Encrypts and decrypts with nettle's DES in CBC mode, and hashes with its SHA-1. The text forms
 * reduce the key to 8 ASCII bytes, convert the cipher text to or from Base64, and leave the rest
 * to the byte forms. Those build the cipher context first, which checks the key, then copy the
 * same key bytes into a local IV buffer. Encrypt adds the padding that Decrypt checks and strips.
 * No state outlasts a call.
 */
#include "progress/des.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <stdexcept>

#include "progress/utf8.h"

namespace progress {
namespace {

// The checks and buffers below use the class's constants while nettle works with its own, so a
// difference must stop the build.
static_assert(DES::kKeySize == DES_KEY_SIZE && DES::kBlockSize == DES_BLOCK_SIZE);

// The span borrows the text's storage, so the text must outlive it.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The ASCII bytes of a key text, as a UTF-8 decoder followed by an ASCII encoder gives them: each
/// character that is not ASCII becomes one '?'. The unit is the code point, not the byte: "é"
/// (two bytes) gives one '?', and so does each ill-formed stretch, which the decoder replaces
/// with one U+FFFD.
std::string AsciiKey(std::string_view key) {
    std::string ascii;
    bool replaced = false;
    for (size_t i = 0; i < key.size();) {
        const Utf8Sequence sequence = Utf8SequenceAt(key, i);
        const bool isAscii = sequence.wellFormed && sequence.length == 1;
        replaced = replaced || !isAscii;
        ascii.push_back(isAscii ? key[i] : '?');
        i += sequence.length;
    }
    // The size is counted after replacement: "pässword" is 9 bytes but becomes "p?ssword", 8
    // characters, and passes.
    if (ascii.size() != DES::kKeySize)
        throw std::invalid_argument("DES: the key must be 8 ASCII characters, not " +
                                    std::to_string(ascii.size()) +
                                    (replaced ? " (each non-ASCII one counts as one '?')" : ""));
    return ascii;
}

des_ctx MakeContext(std::span<const std::uint8_t> key) {
    // The size has to be checked first, because des_set_key gets a bare pointer and reads 8 bytes
    // from it.
    if (key.size() != DES::kKeySize)
        throw std::invalid_argument("DES: the key must be 8 bytes, not " +
                                    std::to_string(key.size()));
    des_ctx context;
    if (des_set_key(&context, key.data()) == 0)
        throw std::invalid_argument("DES: the key is a known weak key");
    return context;
}

// Exact-signature adapters for nettle's cipher callback.
void EncryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(context), length, dst, src);
}
void DecryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(context), length, dst, src);
}

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// Decodes standard Base64 leniently about layout: white space is skipped, the rest is
/// whole groups of four with at most two '=' at the very end.
std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    std::string compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !IsBase64Space(c); });
    // Counts from the first '=' to the end: "QQ==" leaves 2 and passes, "Q===" leaves 3 and fails,
    // and "QQ=A" fails because something other than '=' follows.
    const size_t firstPad = compact.find('=');
    const bool padOk = firstPad == std::string::npos ||
                       (compact.size() - firstPad <= 2 &&
                        compact.find_first_not_of('=', firstPad) == std::string::npos);
    const auto invalid = std::invalid_argument("DES: the text is not standard Base64");
    if (compact.size() % 4 != 0 || !padOk) throw invalid;

    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(compact.size()));
    base64_decode_ctx context;
    base64_decode_init(&context);
    size_t length = bytes.size();
    // The final call is needed as well: it fails when the text stops in the middle of a group,
    // which the update call alone does not report.
    if (!base64_decode_update(&context, &length, bytes.data(), compact.size(), compact.data()) ||
        !base64_decode_final(&context))
        throw invalid;
    // The buffer was sized by an upper bound. For "QQ==" that is 3 bytes, but only 1 is decoded,
    // so the unused tail is cut off.
    bytes.resize(length);
    return bytes;
}

// The raw encoder writes no terminator, so the string is created at its exact final length: 8
// bytes give 12 characters.
std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

}  // namespace

std::vector<std::uint8_t> DES::Encrypt(std::span<const std::uint8_t> messageBytes,
                                       std::span<const std::uint8_t> passwordBytes) {
    const des_ctx context = MakeContext(passwordBytes);
    // A 5-byte message gets three bytes of value 3. An 8-byte message gets a whole block of
    // eights, so the last byte of the plain text is a padding count in either case.
    const size_t padding = kBlockSize - messageBytes.size() % kBlockSize;  // 1 to 8, PKCS7
    std::vector<std::uint8_t> buffer(messageBytes.begin(), messageBytes.end());
    buffer.insert(buffer.end(), padding, static_cast<std::uint8_t>(padding));
    // The IV must be a writable copy, as cbc_encrypt leaves the last cipher block in it. The key
    // fits exactly because MakeContext has already refused other sizes.
    std::uint8_t iv[kBlockSize];
    std::copy(passwordBytes.begin(), passwordBytes.end(), iv);
    cbc_encrypt(&context, EncryptBlocks, kBlockSize, iv, buffer.size(), buffer.data(),
                buffer.data());
    return buffer;
}

std::string DES::Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                         std::span<const std::uint8_t> passwordBytes) {
    const des_ctx context = MakeContext(passwordBytes);
    const size_t size = encryptedMessageBytes.size();
    // Empty input is refused too: Encrypt yields at least one block, and reading the last byte
    // below needs one.
    if (size == 0 || size % kBlockSize != 0)
        throw std::invalid_argument("DES: cipher text of " + std::to_string(size) +
                                    " bytes is not a whole number of 8-byte blocks");
    std::vector<std::uint8_t> plain(size);
    std::uint8_t iv[kBlockSize];
    std::copy(passwordBytes.begin(), passwordBytes.end(), iv);
    cbc_decrypt(&context, DecryptBlocks, kBlockSize, iv, size, plain.data(),
                encryptedMessageBytes.data());
    const std::uint8_t padding = plain.back();
    // The range test must come before all_of: with padding at most 8 and at least 8 bytes in
    // plain, plain.end() - padding stays inside the buffer. A last byte of 3 requires the last
    // three bytes to be 3.
    const bool padOk = padding >= 1 && padding <= kBlockSize &&
                       std::all_of(plain.end() - padding, plain.end(),
                                   [padding](std::uint8_t b) { return b == padding; });
    if (!padOk)
        throw std::invalid_argument("DES: the padding is invalid (wrong key or damaged text)");
    return std::string(plain.begin(), plain.end() - padding);
}

std::string DES::EncryptToBase64(std::string_view message, std::string_view key) {
    return EncodeBase64(Encrypt(Bytes(message), Bytes(AsciiKey(key))));
}

std::string DES::DecryptFromBase64(std::string_view base64, std::string_view key) {
    // The key is converted before the Base64 is decoded, so when both are malformed the error is
    // about the key's length.
    const std::string asciiKey = AsciiKey(key);
    return Decrypt(DecodeBase64(base64), Bytes(asciiKey));
}

std::string DES::Sha1Hash(std::string_view input) {
    sha1_ctx context;
    sha1_init(&context);
    sha1_update(&context, input.size(), reinterpret_cast<const std::uint8_t*>(input.data()));
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context, SHA1_DIGEST_SIZE, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(2 * SHA1_DIGEST_SIZE, '0');  // "x2": two digits per byte
    for (size_t i = 0; i < SHA1_DIGEST_SIZE; ++i) {
        // The high four bits give the first digit and the low four the second: 0xAF becomes "af".
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace progress
