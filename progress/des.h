#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

/// DES in CBC mode with PKCS7 padding, the 8 key bytes serving as key and as initialisation
/// vector, plus Base64 and SHA-1 helpers, byte for byte in the common interchange format.
/// DES is long broken and a key reused as IV leaks equal prefixes: this is not for protecting
/// anything, and nothing on the save path uses it.
///
/// The text forms take the key's ASCII bytes: a character that is not ASCII gives one '?'.
/// Failures throw std::invalid_argument: a key that is not 8 bytes (8 characters for the text
/// forms) or is a known weak key, text that is not standard Base64, cipher text that is not
/// a whole number of blocks or whose padding is wrong.
class DES {
public:
    static constexpr std::size_t kKeySize = 8;
    static constexpr std::size_t kBlockSize = 8;

    /// Base64 of Encrypt(the UTF-8 bytes of message, the ASCII bytes of key).
    static std::string EncryptToBase64(std::string_view message, std::string_view key);
    /// The padded cipher text: the input length rounded up to a multiple of 8, plus 8 when it is
    /// one already.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> messageBytes,
                                             std::span<const std::uint8_t> passwordBytes);
    /// Decrypt(the bytes of the Base64 text, the ASCII bytes of key).
    static std::string DecryptFromBase64(std::string_view base64, std::string_view key);
    /// The plain bytes, padding removed, as a string (UTF-8 when the message was).
    static std::string Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                               std::span<const std::uint8_t> passwordBytes);
    /// The SHA-1 digest of the bytes of input, as 40 lower-case hexadecimal digits.
    static std::string Sha1Hash(std::string_view input);
};

}  // namespace progress
