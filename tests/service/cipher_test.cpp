// Known answers made with the openssl command line (scripts/make-cipher-vectors),
// never recomputed by the code under test.
#include "service/Cipher.h"
#include "service/Envelope.h"
#include "service/MD5Encryption.h"
#include "support/TestHome.h"

#include "platform/Json.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {
// Reads the shared known-answer fixture. A failed open is only recorded as a test failure, and the
// parse result is dereferenced without a check, so the fixture must hold valid JSON.
Json vectors() {
  QFile f(testsupport::fixturePath("cipher-vectors.json"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return *json::parse(f.readAll().toStdString());
}
}  // namespace

TEST(Cipher, DesCbcMatchesOpensslBothWays) {
  const Json v = vectors();
  const std::string key = v["key"];
  // Each DES case is checked both ways, with mode 0 enciphering and mode 1 deciphering. Empty
  // plain text skips the reverse check, because mode 1 also answers empty text when it refuses its
  // input.
  for (const auto& c : v["des"]) {
    const std::string plain = c["plain"];
    SCOPED_TRACE(plain);
    EXPECT_EQ(service::encryptWithContents(plain, 0, key), c["cipherBase64"].get<std::string>());
    if (!plain.empty()) EXPECT_EQ(service::encryptWithContents(c["cipherBase64"], 1, key), plain);
    // PKCS #7 always pads: a multiple of 8 gains a whole block.
    const auto raw = service::cipher::base64Decode(c["cipherBase64"].get<std::string>());
    ASSERT_TRUE(raw);
    // Worked sizes: 5 plain bytes give (5/8+1)*8 = 8 cipher bytes, and 16 plain bytes give
    // (16/8+1)*8 = 24.
    EXPECT_EQ(raw->size(), (c["plainBytes"].get<std::size_t>() / 8 + 1) * 8);
  }
}

TEST(Cipher, Md5AndBase64MatchOpenssl) {
  const Json v = vectors();
  for (const auto& c : v["md5"]) {
    EXPECT_EQ(MD5Encryption::md5by32(c["text"]), c["md5"].get<std::string>());
    // md5by32 is expected as lower-case hex, while the md5 member must give the same digest in
    // upper case, so the fixture's answer is upper-cased byte by byte.
    std::string upper = c["md5"];
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(MD5Encryption().md5(c["text"]), upper);
  }
  for (const auto& c : v["base64"]) {
    EXPECT_EQ(service::cipher::base64Encode(c["text"].get<std::string>()), c["base64"].get<std::string>());
    EXPECT_EQ(service::cipher::base64Decode(c["base64"].get<std::string>()), c["text"].get<std::string>());
  }
}

TEST(Cipher, SignatureMatchesOpenssl) {
  const Json s = vectors()["signature"];
  // The signature is computed from the Base64 cipher text and the signing constant, both taken
  // from the fixture.
  EXPECT_EQ(service::signatureFor(s["cipherText"], s["signingConstant"]), s["signature"].get<std::string>());
}

TEST(Cipher, DigestsAndCipherStopAtFirstNul) {
  // Seven bytes with a NUL in the middle must digest and encipher like the text before the NUL, so
  // both stop reading at the first NUL.
  EXPECT_EQ(MD5Encryption::md5by32(std::string("abc\0def", 7)), MD5Encryption::md5by32("abc"));
  EXPECT_EQ(service::encryptWithContents(std::string("ab\0cd", 5), 0, "5E3A9C1F"),
            service::encryptWithContents("ab", 0, "5E3A9C1F"));
}

// The first block of a two-block cipher text deciphers to exactly its eight
// chosen bytes, so its last bytes stand as the padding to check.
TEST(Cipher, DecipheringChecksEveryPaddingByte) {
  const std::string key = "5E3A9C1F";
  const struct {
    const char* block;
    const char* plain;  // null: refused
  } cases[] = {
      {"abcde\x03\x03\x03", "abcde"},
      {"abcdefg\x01", "abcdefg"},
      {"\x08\x08\x08\x08\x08\x08\x08\x08", ""},
      {"abcdefg\x00", nullptr},
      {"abcdefg\x09", nullptr},
      {"abcde\x03\x02\x03", nullptr},
      {"\x07\x08\x08\x08\x08\x08\x08\x08", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain ? c.plain : "refused");
    // Worked cases: "abcde" then three 0x03 bytes leaves five bytes. A final byte of 0x00 or 0x09
    // lies outside 1..8. "abcde\x03\x02\x03" ends in 3, but one of its last three bytes is 2. A
    // first byte of 0x07 before seven 0x08 bytes breaks a claimed eight-byte pad.
    const std::string firstBlock = service::cipher::desCbc(std::string(c.block, 8), key, true).substr(0, 8);
    // Refusal and a block made only of padding both decipher to empty text, so the all-0x08 case
    // and the refused cases expect the same answer.
    EXPECT_EQ(service::cipher::desCbc(firstBlock, key, false), c.plain ? c.plain : "");
  }
  EXPECT_EQ(service::cipher::desCbc("", key, false), "");
  EXPECT_EQ(service::cipher::desCbc("1234567", key, false), "") << "not whole blocks";
}

TEST(Cipher, BadCipherTextGivesNoText) {
  const std::string key = "5E3A9C1F";
  for (const char* bad : {"not base64!", "QUJD", "AAAAAAAAAAA=", ""}) {
    SCOPED_TRACE(bad);
    // Each of these must come back as empty text rather than an error; an empty input gives empty
    // text as well.
    EXPECT_EQ(service::encryptWithContents(bad, 1, key), "");
  }
  // Deciphers with a valid padding but the bytes are not UTF-8.
  const std::string notUtf8 = service::cipher::base64Encode(service::cipher::desCbc("\xff\xfe\xfd", key, true));
  // Mode 1 answers empty text here too, so a caller cannot tell a result that is not UTF-8 from a
  // bad cipher text.
  EXPECT_EQ(service::encryptWithContents(notUtf8, 1, key), "");
}
