// RSA and DSA over OpenSSL for texts: key pairs of 1024 bits exchanged as the XML
// key-value texts (RSAKeyValue, DSAKeyValue), RSA encryption with PKCS #1 v1.5 in
// blocks, SHA-1 signatures, everything Base64 on the outside and UTF-8 inside.
// No key is kept anywhere: keys are made at run time or passed in by the caller.
// Every failure (a malformed key text, a wrong key, bad Base64, a block that does
// not decrypt) throws CryptoError, whose message never carries key material.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Crypto_Helper {
 public:
  static constexpr const char* encoding = "UTF-8";
  static constexpr const char* _halg = "SHA1";
  static constexpr int kKeyBits = 1024;

  // A new RSA key pair: the private key text (with every private component) and the public one.
  static void RSA_MakeKey(std::string& privateKey, std::string& publicKey);
  // The Base64 of the text's bytes encrypted in pieces of at most k - 11 bytes, k bytes each.
  static std::string RSA_Encrypt(const std::string& inStr, const std::string& publicKey);
  // The text back from RSA_Encrypt's Base64: pieces of k bytes, each decrypted on its own.
  static std::string RSA_Decrypt(const std::string& inStr, const std::string& privateKey);
  // The Base64 PKCS #1 v1.5 signature of the text's SHA-1 hash.
  static std::string RSA_Sign(const std::string& inStr, const std::string& privateKey);
  // Whether `sign` (Base64) is a valid RSA_Sign signature of the text; false for a wrong signature.
  static bool RSA_Verify(const std::string& inStr, const std::string& sign, const std::string& publicKey);

  // A new DSA key pair (1024-bit P, 160-bit Q) with its domain parameters.
  static void DSA_MakeKey(std::string& privateKey, std::string& publicKey);
  // The Base64 of the 40-byte signature r || s (20 bytes each) of the text's SHA-1 hash.
  static std::string DSA_Sign(const std::string& inStr, const std::string& privateKey);
  static bool DSA_Verify(const std::string& inStr, const std::string& sign, const std::string& publicKey);

  // The demonstration: an RSA key pair, a sample paragraph encrypted and decrypted, signed
  // and verified, then the same with DSA, each step timed. The only path that writes a
  // private key anywhere; it writes to `out` (the standard output by default).
  static void Test();
  static void Test(std::ostream& out);

  // The standard Base64 alphabet with padding; decoding skips white space and throws
  // CryptoError on any other character outside the alphabet or a wrong length or padding.
  static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> FromBase64(std::string_view text);
};

}  // namespace game
