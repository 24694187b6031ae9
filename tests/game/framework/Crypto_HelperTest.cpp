// RSA and DSA over key texts made here (no key is kept in the tree): pieces of the
// encryption at the 117-byte edge, signatures that fail when the text changes, the
// 40-byte DSA form, and every malformed input reported as an error. Also the
// path-search node record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <glm/glm.hpp>

#include "game/framework/AStarNode.h"
#include "game/framework/Crypto_Helper.h"

namespace game {
namespace {

// Key generation is the slow part, so the suite makes one pair of each kind.
class CryptoKeys : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The tests share these texts and must leave them
  // unchanged, so those that need a damaged key work on a copy.
  static void SetUpTestSuite() {
    Crypto_Helper::RSA_MakeKey(rsaPrivate, rsaPublic);
    Crypto_Helper::DSA_MakeKey(dsaPrivate, dsaPublic);
  }
  static inline std::string rsaPrivate, rsaPublic, dsaPrivate, dsaPublic;
};

TEST_F(CryptoKeys, KeyTextsAreTheXmlKeyValueForms) {
  for (const char* name : {"<Modulus>", "<Exponent>"}) {
    EXPECT_NE(rsaPublic.find(name), std::string::npos) << name;
    EXPECT_NE(rsaPrivate.find(name), std::string::npos) << name;
  }
  // These elements belong to the private half of an RSA key, so each one must be present in the
  // private text and missing from the public one.
  for (const char* name : {"<P>", "<Q>", "<DP>", "<DQ>", "<InverseQ>", "<D>"}) {
    EXPECT_EQ(rsaPublic.find(name), std::string::npos) << "the public text has no " << name;
    EXPECT_NE(rsaPrivate.find(name), std::string::npos) << name;
  }
  // A search with rfind from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this tag.
  EXPECT_EQ(rsaPublic.rfind("<RSAKeyValue>", 0), 0u);
  EXPECT_EQ(dsaPublic.rfind("<DSAKeyValue>", 0), 0u);
  // In DSA these four are public values, unlike the P and Q of an RSA key, so they belong in the
  // public text. X is the private number.
  for (const char* name : {"<P>", "<Q>", "<G>", "<Y>"}) EXPECT_NE(dsaPublic.find(name), std::string::npos) << name;
  EXPECT_EQ(dsaPublic.find("<X>"), std::string::npos);
  EXPECT_NE(dsaPrivate.find("<X>"), std::string::npos);
  // Skips the 9 characters of the tag and then cuts at the next angle bracket, which leaves the
  // Base64 number alone. Its 128 bytes times 8 are the 1024 bits.
  const auto modulus = rsaPublic.substr(rsaPublic.find("<Modulus>") + 9);
  EXPECT_EQ(Crypto_Helper::FromBase64(modulus.substr(0, modulus.find('<'))).size(), 128u) << "1024 bits";
}

TEST_F(CryptoKeys, EncryptionIsCutIntoPiecesOfAtMost117Bytes) {
  struct Case {
    std::string text;
    size_t encryptedBytes;
  };
  const std::string chinese = "跑酷";  // 6 UTF-8 bytes
  // A 1024-bit key turns each piece into 128 bytes, and padding needs at least 11 of them, which
  // leaves 117 for text. So 118 bytes take two pieces and give 256, while 235 take three and give
  // 384. An empty text still makes one piece.
  const Case cases[] = {
      {"", 128},
      {"a", 128},
      {std::string(117, 'x'), 128},
      {std::string(118, 'x'), 256},
      {std::string(234, 'y'), 256},
      {std::string(235, 'y'), 384},
      {std::string(111, 'z') + chinese, 128},  // 117 bytes, two characters of them multi-byte
      {std::string(112, 'z') + chinese, 256},  // 118 bytes: a character is split between pieces
  };
  for (const Case& c : cases) {
    const std::string encrypted = Crypto_Helper::RSA_Encrypt(c.text, rsaPublic);
    EXPECT_EQ(Crypto_Helper::FromBase64(encrypted).size(), c.encryptedBytes) << c.text.size() << " bytes";
    // The decrypted pieces are joined as bytes, so a character that was split between two pieces
    // comes back whole.
    EXPECT_EQ(Crypto_Helper::RSA_Decrypt(encrypted, rsaPrivate), c.text) << c.text.size() << " bytes";
  }
}

TEST_F(CryptoKeys, SignaturesHoldForTheSignedTextOnly) {
  const std::string text = "每日任务完成 3/3";
  const std::string rsaSign = Crypto_Helper::RSA_Sign(text, rsaPrivate);
  EXPECT_EQ(Crypto_Helper::FromBase64(rsaSign).size(), 128u);
  EXPECT_TRUE(Crypto_Helper::RSA_Verify(text, rsaSign, rsaPublic));
  EXPECT_FALSE(Crypto_Helper::RSA_Verify("每日任务完成 2/3", rsaSign, rsaPublic)) << "one character changed";

  const std::string dsaSign = Crypto_Helper::DSA_Sign(text, dsaPrivate);
  EXPECT_EQ(Crypto_Helper::FromBase64(dsaSign).size(), 40u) << "r and s, 20 bytes each";
  EXPECT_TRUE(Crypto_Helper::DSA_Verify(text, dsaSign, dsaPublic));
  EXPECT_FALSE(Crypto_Helper::DSA_Verify("每日任务完成 2/3", dsaSign, dsaPublic));
  // Valid Base64 of the wrong length makes the verification false and is not an error, whereas
  // RSA_Verify throws on a signature that is not Base64 at all.
  EXPECT_FALSE(Crypto_Helper::DSA_Verify(text, Crypto_Helper::ToBase64({1, 2, 3}), dsaPublic)) << "not 40 bytes";

  std::string otherPrivate, otherPublic;
  Crypto_Helper::RSA_MakeKey(otherPrivate, otherPublic);
  EXPECT_FALSE(Crypto_Helper::RSA_Verify(text, rsaSign, otherPublic)) << "another key's public half";
}

TEST_F(CryptoKeys, MalformedInputsAreReportedAsErrors) {
  const std::string encrypted = Crypto_Helper::RSA_Encrypt("text", rsaPublic);
  // Cutting here drops the D element and everything after it, the closing tag included.
  std::string truncatedKey = rsaPrivate.substr(0, rsaPrivate.find("<D>"));
  std::string badNumber = rsaPublic;
  // Overwrites the first character of the exponent, just past the 10 characters of its tag, with a
  // sign outside the Base64 alphabet.
  badNumber.replace(badNumber.find("<Exponent>") + 10, 1, "*");
  std::string wrongPrivate, wrongPublic;
  Crypto_Helper::RSA_MakeKey(wrongPrivate, wrongPublic);
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // The rows go from text that is no key, through keys of the wrong sort or with a part missing,
  // to encrypted data that cannot be decoded. Four Base64 characters hold only 3 bytes, far short
  // of a 128-byte piece. In the last row both inputs are well formed, and the failure shows only
  // during decryption.
  const Case cases[] = {
      {"not a key text", [] { Crypto_Helper::RSA_Encrypt("a", "hello"); }},
      {"a DSA text for RSA", [&] { Crypto_Helper::RSA_Encrypt("a", dsaPublic); }},
      {"an RSA text for DSA", [&] { Crypto_Helper::DSA_Sign("a", rsaPrivate); }},
      {"a public text to decrypt", [&] { Crypto_Helper::RSA_Decrypt(encrypted, rsaPublic); }},
      {"a private text without D", [&] { Crypto_Helper::RSA_Sign("a", truncatedKey); }},
      {"a key number that is not Base64", [&] { Crypto_Helper::RSA_Encrypt("a", badNumber); }},
      {"a public DSA text to sign", [&] { Crypto_Helper::DSA_Sign("a", dsaPublic); }},
      {"bad Base64 to decrypt", [&] { Crypto_Helper::RSA_Decrypt("@@@@", rsaPrivate); }},
      {"Base64 of the wrong length", [&] { Crypto_Helper::RSA_Decrypt("QUJD=", rsaPrivate); }},
      {"a piece shorter than the key", [&] { Crypto_Helper::RSA_Decrypt("QUJD", rsaPrivate); }},
      {"a bad Base64 signature", [&] { Crypto_Helper::RSA_Verify("a", "!!!!", rsaPublic); }},
      {"the wrong private key", [&] { Crypto_Helper::RSA_Decrypt(encrypted, wrongPrivate); }},
  };
  for (const Case& c : cases) {
    // Only CryptoError is caught. An exception of another type leaves the loop and fails the test,
    // so a standard library error must not slip through from a malformed input.
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CryptoError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find("<D>"), std::string::npos) << c.what << ": the message carries no key";
      // Forty characters from inside the private text serve as a sample; finding them in a message
      // would mean that key material could end up in a log.
      EXPECT_EQ(message.find(rsaPrivate.substr(20, 40)), std::string::npos) << c.what;
    }
  }
}

TEST(Base64, RoundTripsAndRejectsWhatIsNotBase64) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  // One, two and three bytes end in two, one and no padding signs. The last row yields both signs
  // of the alphabet that are neither letters nor digits, and its zero byte must not end the data
  // early.
  const Case cases[] = {{{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}, {{0xFF, 0xEF, 0x00}, "/+8A"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Crypto_Helper::ToBase64(c.bytes), c.text);
    EXPECT_EQ(Crypto_Helper::FromBase64(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(Crypto_Helper::FromBase64("Zm9v\r\nZg=="), (std::vector<std::uint8_t>{'f', 'o', 'o', 'f'})) << "line breaks are skipped";
  // In turn: a group one character short, too much padding, a sign outside the alphabet, a
  // character after the padding, and padding at the start.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg=a", "=Zg="})
    EXPECT_THROW(Crypto_Helper::FromBase64(bad), CryptoError) << bad;
}

TEST(CryptoDemonstration, WritesBothRoundsAndTheirResults) {
  std::ostringstream out;
  Crypto_Helper::Test(out);
  const std::string text = out.str();
  EXPECT_NE(text.find("<RSAKeyValue>"), std::string::npos);
  EXPECT_NE(text.find("<DSAKeyValue>"), std::string::npos);
  EXPECT_NE(text.find("少年背起滑板"), std::string::npos) << "the decrypted paragraph";
  size_t trues = 0, times = 0;
  // The line break is part of the match, so only a True at the end of a line counts. Each search
  // resumes one character past the previous hit.
  for (size_t at = text.find("True\n"); at != std::string::npos; at = text.find("True\n", at + 1)) ++trues;
  for (size_t at = text.find("Time:"); at != std::string::npos; at = text.find("Time:", at + 1)) ++times;
  EXPECT_EQ(trues, 2u) << "the RSA and the DSA verification";
  EXPECT_EQ(times, 3u);
  EXPECT_EQ(text.find("False"), std::string::npos);
}

TEST(AStarNode, SlotsCostsAndReset) {
  AStarNode<glm::ivec2> plain({3, 4});
  EXPECT_EQ(plain.Pos, glm::ivec2(3, 4));
  EXPECT_EQ(plain.Expend, 1);
  EXPECT_FALSE(plain.IsWall);
  EXPECT_TRUE(plain.AroundNodes.empty());

  // The second argument sets the number of slots in AroundNodes. They start as null, and the
  // caller fills them in.
  AStarNode<glm::ivec2> node({1, 1}, 8);
  ASSERT_EQ(node.AroundNodes.size(), 8u);
  for (const auto* slot : node.AroundNodes) EXPECT_EQ(slot, nullptr);
  // The slot points to a local object of this test, so a node does not own its neighbours and must
  // not free them.
  node.AroundNodes[0] = &plain;
  node.G = 7;
  node.H = 5;
  node.Expend = 3;
  node.IsWall = true;
  node.Parent = &plain;
  EXPECT_EQ(node.F(), 12);
  // Reset clears what a search leaves behind, the Parent link included, and keeps the position,
  // the wall flag, Expend and the neighbour links. The same nodes can then serve another search
  // without being linked again.
  node.Reset();
  EXPECT_EQ(node.G, 0);
  EXPECT_EQ(node.H, 0);
  EXPECT_EQ(node.F(), 0);
  EXPECT_EQ(node.Parent, nullptr);
  EXPECT_EQ(node.Pos, glm::ivec2(1, 1)) << "the rest stays";
  EXPECT_EQ(node.Expend, 3);
  EXPECT_TRUE(node.IsWall);
  EXPECT_EQ(node.AroundNodes[0], &plain);
  // The position type is a template parameter and may be a plain int. A slot count of 0 gives an
  // empty list, as leaving it out does.
  EXPECT_TRUE(AStarNode<int>(0, 0).AroundNodes.empty());
}

}  // namespace
}  // namespace game
