/*
 * Pins down the DES helpers by fixed cipher texts, round trips and exact failure messages. Two
 * pairs of calls are covered: EncryptToBase64 and DecryptFromBase64 take message and key as text,
 * while Encrypt and Decrypt take raw bytes. The tests share no state, so they can run in any
 * order. Failures are compared by their whole message or a part of it, so rewording a message in
 * the code under test breaks tests here.
 */
#include "progress/des.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "progress/user_preferences.h"

namespace progress::testing {
namespace {

using ::testing::HasSubstr;

// Copies byte by byte without a terminator, so a non-ASCII letter in UTF-8 gives more than one
// element.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Catches std::invalid_argument only; an exception of another type escapes and fails the test. A
// call that throws nothing yields "no failure", which shows up as a plain mismatch with the
// expected message.
template <class Fn>
std::string FailureOf(Fn&& fn) {
    try {
        fn();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no failure";
}

// Reference values from OpenSSL: openssl enc -des-cbc -K <key hex> -iv <key hex> -base64
TEST(DES, MatchesAnIndependentImplementation) {
    // An empty message still gives one 8-byte block of padding, hence 12 Base64 characters.
    // "Redline!" fills a block exactly and so gets a second one: 16 bytes, 24 characters.
    EXPECT_EQ(DES::EncryptToBase64("", "Rd1ne-8k"), "br+2n5I6pes=");
    EXPECT_EQ(DES::EncryptToBase64("Redline!", "Rd1ne-8k"), "ge/qf+8Gbb1Rd4MLDrh35Q==");
    EXPECT_EQ(DES::EncryptToBase64("abc", "abcdefgh"), "7CwgVDZAjjI=");
    // The message is 19 bytes in UTF-8, padded to 24, which makes 32 Base64 characters with no '='
    // at the end.
    EXPECT_EQ(DES::EncryptToBase64("Grüße 🏁 race 1", "abcdefgh"),
              "3eG54ZIpHjFYpfpYpsGIN6wGpbENrpkq");
    EXPECT_EQ(DES::EncryptToBase64(R"({"gameProgress":{"levelsData":[]}})", "Rd1ne-8k"),
              "Efnff+WnGNTqYGigcf9bvYLHnXdLRHxNow4eQqIwKIR06KGsJ0ojoA==");
    EXPECT_EQ(DES::DecryptFromBase64("3eG54ZIpHjFYpfpYpsGIN6wGpbENrpkq", "abcdefgh"),
              "Grüße 🏁 race 1");
}

TEST(DES, DecryptingAnEncryptionGivesTheMessageBack) {
    const std::vector<std::string> keys = {std::string(UserPreferences::kDefaultDESKey), "abcdefgh",
                                           "        ", "~!@#$%^&"};
    // The lengths 0, 1, 7, 8 and 9 lie around the block boundary. The last message needs its
    // explicit length of 10, since a string built from the literal alone would stop at the NUL.
    const std::vector<std::string> messages = {"",
                                               "a",
                                               "seven77",
                                               "eight888",
                                               "nine99999",
                                               "Grüße 🏁",
                                               std::string(1000, 'q'),
                                               std::string("nul\0inside", 10)};
    for (const std::string& key : keys)
        for (const std::string& message : messages)
            EXPECT_EQ(DES::DecryptFromBase64(DES::EncryptToBase64(message, key), key), message)
                << key << " / " << message;
}

TEST(DES, TheCipherTextIsPaddedToTheNextWholeBlock) {
    const std::vector<std::uint8_t> key = Bytes("abcdefgh");
    // A full block of padding is added when n is already a multiple of 8: 7 bytes give 8, 8 give
    // 16 and 24 give 32.
    for (size_t n = 0; n <= 24; ++n)
        EXPECT_EQ(DES::Encrypt(std::vector<std::uint8_t>(n, 0x41), key).size(), (n / 8 + 1) * 8)
            << n;
}

TEST(DES, KeysMustBeEightAsciiCharactersAndNotWeak) {
    EXPECT_EQ(FailureOf([] { DES::EncryptToBase64("m", "1234567"); }),
              "DES: the key must be 8 ASCII characters, not 7");
    EXPECT_EQ(FailureOf([] { DES::DecryptFromBase64("br+2n5I6pes=", "123456789"); }),
              "DES: the key must be 8 ASCII characters, not 9");
    EXPECT_EQ(FailureOf([] { DES::EncryptToBase64("m", "ключ"); }),  // 8 bytes, 4 letters
              "DES: the key must be 8 ASCII characters, not 4 (each non-ASCII one counts as one "
              "'?')");
    // The byte version counts bytes and says so; the text version counts characters after the '?'
    // replacement.
    EXPECT_EQ(FailureOf([] { DES::Encrypt(Bytes("m"), Bytes("1234567")); }),
              "DES: the key must be 8 bytes, not 7");
    // Eight bytes of 0x01 pass the length check, so this call reaches the check for weak keys.
    EXPECT_EQ(FailureOf([] { DES::EncryptToBase64("m", std::string(8, '\x01')); }),
              "DES: the key is a known weak key");
}

// The key as handed in and the plain ASCII key it must be equivalent to. The second is 8
// characters long in each case, though the first may have more bytes: "\xE2\x82" plus seven
// letters is 9 bytes but 8 characters, because the cut-short sequence counts once.
struct NonAsciiKey {
    const char* name;
    std::string key;
    std::string asciiBytes;

    friend void PrintTo(const NonAsciiKey& c, std::ostream* out) { *out << c.name; }
};

class DESKeyText : public ::testing::TestWithParam<NonAsciiKey> {};

// A key text goes in as its ASCII bytes: one '?' for each character that is not ASCII.
TEST_P(DESKeyText, GivesOneQuestionMarkPerNonAsciiCharacter) {
    const std::string message = "Grüße 🏁 race 1";
    const std::string cipher = DES::EncryptToBase64(message, GetParam().key);
    EXPECT_EQ(cipher, DES::EncryptToBase64(message, GetParam().asciiBytes));
    // Decrypting with the original key shows that both directions replace characters in the same
    // way.
    EXPECT_EQ(DES::DecryptFromBase64(cipher, GetParam().key), message);
}

// An ill-formed stretch of bytes is one replaced character, as a UTF-8 decoder reads it.
INSTANTIATE_TEST_SUITE_P(
    Keys, DESKeyText,
    ::testing::Values(NonAsciiKey{"TwoByteLetter", "abcdefgé", "abcdefg?"},
                      NonAsciiKey{"ThreeByteSign", "€uro-key", "?uro-key"},
                      NonAsciiKey{"FourByteFlag", "ab🏁cdefg", "ab?cdefg"},
                      NonAsciiKey{"OnlyLetters", "ключключ", "????????"},
                      NonAsciiKey{"StrayByte", std::string("abcdefg\xFF"), "abcdefg?"},
                      NonAsciiKey{"CutShortSequence", std::string("\xE2\x82") + "abcdefg",
                                  "?abcdefg"},
                      NonAsciiKey{"OverlongSlash", std::string("\xC0\xAF") + "abcdef", "??abcdef"},
                      NonAsciiKey{"Surrogate", std::string("\xED\xA0\x80") + "abcde", "???abcde"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DES, BadBase64Fails) {
    const std::string valid = DES::EncryptToBase64("a message of 22 bytes.", "abcdefgh");
    // The white space goes in after the fifth character, inside a group of four, and must still be
    // skipped.
    const std::string spaced = valid.substr(0, 5) + " \r\n\t" + valid.substr(5) + "\n";
    EXPECT_EQ(DES::DecryptFromBase64(spaced, "abcdefgh"), "a message of 22 bytes.");
    // In order: a missing '=', data after an '=', the same after two, a foreign character, three
    // '=' and a further group after the padding.
    for (const char* bad : {"br+2n5I6pes", "br+2n5I6p=es", "br+2n5I6pe==s",
                            "br*2n5I6pes=", "br+2n5I6pe===", "br+2n5I6pes=AAAA"})
        EXPECT_EQ(FailureOf([&] { DES::DecryptFromBase64(bad, "Rd1ne-8k"); }),
                  "DES: the text is not standard Base64")
            << bad;
}

TEST(DES, CipherTextMustBeWholeBlocksWithValidPadding) {
    const std::vector<std::uint8_t> key = Bytes("abcdefgh");
    // Zero is a multiple of 8, yet empty input is refused: even an empty message encrypts to one
    // block.
    EXPECT_THAT(FailureOf([&] { DES::Decrypt({}, key); }), HasSubstr("0 bytes is not a whole"));
    EXPECT_THAT(FailureOf([&] { DES::Decrypt(std::vector<std::uint8_t>(12), key); }),
                HasSubstr("12 bytes is not a whole number of 8-byte blocks"));
    // This is "abc" under "abcdefgh", so it is valid Base64 and one whole block; only the padding
    // check can notice the other key. Another pair of keys could give valid padding by chance, so
    // keep these values together.
    EXPECT_EQ(FailureOf([] { DES::DecryptFromBase64("7CwgVDZAjjI=", "Rd1ne-8k"); }),
              "DES: the padding is invalid (wrong key or damaged text)");
}

TEST(DES, Sha1IsFortyLowerCaseHexDigits) {
    EXPECT_EQ(DES::Sha1Hash(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(DES::Sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(DES::Sha1Hash("The quick brown fox jumps over the lazy dog"),
              "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9fe"
    // would be read as one character.
    EXPECT_EQ(DES::Sha1Hash("Grüße"), DES::Sha1Hash("Gr\xc3\xbc\xc3\x9f"
                                                    "e"));
}

}  // namespace
}  // namespace progress::testing
