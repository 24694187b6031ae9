/*
 * Makes RSA and DSA keys as XML texts and encrypts, decrypts, signs and verifies with them through
 * OpenSSL. A key text goes through Root, Element and Number to big numbers, and FromData turns
 * those into an OpenSSL key; results leave as Base64. Nothing is kept between calls, so each
 * operation parses its key text again. OpenSSL failures and malformed key texts or Base64 end in
 * Fail, which throws CryptoError, while a signature that does not match is an ordinary false.
 */
#include "game/framework/Crypto_Helper.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "engine/core/Format.h"

namespace game {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each OpenSSL object is released by its owner, on every path out, failures included.
struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
// BN_clear_free wipes the number before freeing it; the same owner type holds private exponents
// and primes.
struct BnFree {
  void operator()(BIGNUM* p) const { BN_clear_free(p); }
};
struct ParamBldFree {
  void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct DsaSigFree {
  void operator()(DSA_SIG* p) const { DSA_SIG_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using Bn = std::unique_ptr<BIGNUM, BnFree>;

// The OpenSSL error queue is emptied into the message, so a later call starts clean.
[[noreturn]] void Fail(const std::string& what) {
  std::string detail;
  // The queue gives its oldest entry first, so `detail` ends up with the newest one and the
  // earlier entries are dropped.
  while (const unsigned long code = ERR_get_error()) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    detail = buffer;
  }
  throw CryptoError("CRYPTO: " + what + (detail.empty() ? "" : " (" + detail + ")"));
}

// The OpenSSL calls checked here report success as a positive value and failure as zero or a
// negative one, so testing for zero alone would let errors through.
void Check(int result, const char* what) {
  if (result <= 0) Fail(what);
}

// Copies the bytes as they are; nothing converts or checks the encoding.
Bytes Utf8Bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// ---- XML key texts -------------------------------------------------------------

// The text between <name> and </name> inside `xml`, or nothing when the element is absent.
std::optional<std::string_view> Element(std::string_view xml, std::string_view name) {
  // The brackets are part of the search, so looking for Q does not stop at InverseQ, nor P at
  // PgenCounter. Tags must match exactly, without attributes or inner spaces. The result is a view
  // into `xml`, which has to outlive it.
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  const size_t begin = xml.find(open);
  if (begin == std::string_view::npos) return std::nullopt;
  const size_t start = begin + open.size();
  const size_t end = xml.find(close, start);
  if (end == std::string_view::npos) return std::nullopt;
  return xml.substr(start, end - start);
}

// The body of the root element `root`; anything else is not a key text of that kind.
std::string_view Root(std::string_view xml, std::string_view root) {
  // White space may come before the root element, but nothing else may, not even an XML
  // declaration. Text after the closing tag is ignored.
  const size_t first = xml.find_first_not_of(" \t\r\n");
  const std::string open = "<" + std::string(root) + ">";
  if (first == std::string_view::npos || xml.compare(first, open.size(), open) != 0)
    Fail("the key text is not an " + std::string(root) + " element");
  const std::optional<std::string_view> body = Element(xml.substr(first), root);
  if (!body) Fail("the key text's " + std::string(root) + " element is not closed");
  return *body;
}

// Elements are found by name, so their order in the key text does not matter, but a missing or
// empty one throws. The bytes are read with the most significant first: "AQAB" decodes to 01 00
// 01, which is 65537.
Bn Number(std::string_view body, std::string_view name) {
  const std::optional<std::string_view> text = Element(body, name);
  if (!text) Fail("the key text has no " + std::string(name));
  const Bytes bytes = Crypto_Helper::FromBase64(*text);
  if (bytes.empty()) Fail("the key text's " + std::string(name) + " is empty");
  Bn number(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
  if (!number) Fail("a key number");
  return number;
}

// Pads with leading zeros up to `width` and never cuts: a 19-byte number at width 20 gets one zero
// byte in front, and a longer number keeps its own size.
Bytes BigEndian(const BIGNUM* number, int width = 0) {
  const int size = std::max(width, BN_num_bytes(number));
  Bytes bytes(static_cast<size_t>(size));
  Check(BN_bn2binpad(number, bytes.data(), size), "a key number");
  return bytes;
}

Bn Param(const EVP_PKEY* key, const char* name) {
  // Starting from null makes OpenSSL allocate the number, which the returned owner then frees.
  BIGNUM* number = nullptr;
  Check(EVP_PKEY_get_bn_param(key, name, &number), "reading a key number");
  return Bn(number);
}

// No escaping is needed, since the Base64 alphabet has no character that is special in XML.
void Append(std::string& xml, const char* name, const Bytes& bytes) {
  xml += engine::Format("<{0}>{1}</{0}>", name, Crypto_Helper::ToBase64(bytes));
}

// A key from named numbers; `selection` says whether the private part is in it.
Pkey FromData(const char* type, const std::vector<std::pair<const char*, const BIGNUM*>>& numbers, int selection) {
  std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> build(OSSL_PARAM_BLD_new());
  if (!build) Fail("building a key");
  // The builder reads the numbers when it makes the parameter array below, so the caller's BIGNUMs
  // have to stay alive through this function.
  for (const auto& [name, number] : numbers) Check(OSSL_PARAM_BLD_push_BN(build.get(), name, number), "building a key");
  std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(build.get()));
  if (!params) Fail("building a key");
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr));
  if (!ctx) Fail("building a key");
  Check(EVP_PKEY_fromdata_init(ctx.get()), "building a key");
  EVP_PKEY* key = nullptr;
  // Numbers that OpenSSL refuses to import as a key of this type end here with an exception.
  Check(EVP_PKEY_fromdata(ctx.get(), &key, selection, params.get()), "the key text does not make a key");
  return Pkey(key);
}

// A private key text also holds the modulus and exponent, so it works where a public one is asked
// for. The private form needs all eight numbers; none is worked out from the others.
Pkey RsaKey(const std::string& xml, bool withPrivate) {
  const std::string_view body = Root(xml, "RSAKeyValue");
  const Bn n = Number(body, "Modulus");
  const Bn e = Number(body, "Exponent");
  if (!withPrivate) return FromData("RSA", {{OSSL_PKEY_PARAM_RSA_N, n.get()}, {OSSL_PKEY_PARAM_RSA_E, e.get()}}, EVP_PKEY_PUBLIC_KEY);
  const Bn d = Number(body, "D"), p = Number(body, "P"), q = Number(body, "Q");
  const Bn dp = Number(body, "DP"), dq = Number(body, "DQ"), qinv = Number(body, "InverseQ");
  return FromData("RSA",
                  {{OSSL_PKEY_PARAM_RSA_N, n.get()},
                   {OSSL_PKEY_PARAM_RSA_E, e.get()},
                   {OSSL_PKEY_PARAM_RSA_D, d.get()},
                   {OSSL_PKEY_PARAM_RSA_FACTOR1, p.get()},
                   {OSSL_PKEY_PARAM_RSA_FACTOR2, q.get()},
                   {OSSL_PKEY_PARAM_RSA_EXPONENT1, dp.get()},
                   {OSSL_PKEY_PARAM_RSA_EXPONENT2, dq.get()},
                   {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, qinv.get()}},
                  EVP_PKEY_KEYPAIR);
}

// Reads only the numbers OpenSSL needs; the J, Seed and PgenCounter elements that DSA_MakeKey may
// write are passed over.
Pkey DsaKey(const std::string& xml, bool withPrivate) {
  const std::string_view body = Root(xml, "DSAKeyValue");
  const Bn p = Number(body, "P"), q = Number(body, "Q"), g = Number(body, "G"), y = Number(body, "Y");
  std::vector<std::pair<const char*, const BIGNUM*>> numbers{
      {OSSL_PKEY_PARAM_FFC_P, p.get()}, {OSSL_PKEY_PARAM_FFC_Q, q.get()}, {OSSL_PKEY_PARAM_FFC_G, g.get()}, {OSSL_PKEY_PARAM_PUB_KEY, y.get()}};
  if (!withPrivate) return FromData("DSA", numbers, EVP_PKEY_PUBLIC_KEY);
  const Bn x = Number(body, "X");
  numbers.emplace_back(OSSL_PKEY_PARAM_PRIV_KEY, x.get());
  return FromData("DSA", numbers, EVP_PKEY_KEYPAIR);
}

// The context must already be initialised for key generation, as both MakeKey methods do before
// they call this.
Pkey Generate(PkeyCtx& ctx) {
  EVP_PKEY* key = nullptr;
  Check(EVP_PKEY_keygen(ctx.get(), &key), "making a key");
  return Pkey(key);
}

// ---- RSA -----------------------------------------------------------------------

int KeyBytes(const EVP_PKEY* key) { return EVP_PKEY_get_size(key); }

// Handles one piece. For encryption `size` may be at most the key size less 11 bytes, the least
// that PKCS #1 v1.5 padding takes up; for decryption it is one full key-sized block.
Bytes RsaBlock(EVP_PKEY* key, const std::uint8_t* data, size_t size, bool encrypt) {
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  if (!ctx) Fail("an RSA engine");
  Check(encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get()), "an RSA engine");
  Check(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING), "the RSA padding");
  size_t outSize = 0;
  // `outSize` is shared by both runs: with a null output the first sets an upper bound for the
  // buffer, and the second replaces it with the length really written.
  auto run = [&](std::uint8_t* out) {
    return encrypt ? EVP_PKEY_encrypt(ctx.get(), out, &outSize, data, size) : EVP_PKEY_decrypt(ctx.get(), out, &outSize, data, size);
  };
  Check(run(nullptr), encrypt ? "encrypting a piece" : "a piece that does not decrypt");
  Bytes out(outSize);
  Check(run(out.data()), encrypt ? "encrypting a piece" : "a piece that does not decrypt");
  // Needed for decryption, where the text is shorter than the bound: a 128-byte block may hold
  // only 83 bytes of text.
  out.resize(outSize);
  return out;
}

// Hashes the text with SHA-1 and signs the digest. An RSA signature comes out as raw bytes of the
// key's size, a DSA signature as DER, which DsaFixed then converts.
Bytes Sign(EVP_PKEY* key, const std::string& text) {
  MdCtx ctx(EVP_MD_CTX_new());
  if (!ctx) Fail("a signing engine");
  Check(EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key), "a signing engine");
  const Bytes data = Utf8Bytes(text);
  size_t size = 0;
  Check(EVP_DigestSign(ctx.get(), nullptr, &size, data.data(), data.size()), "signing");
  Bytes signature(size);
  Check(EVP_DigestSign(ctx.get(), signature.data(), &size, data.data(), data.size()), "signing");
  // The first call gives only the greatest size. A DER signature varies in length with its two
  // numbers, so the unused tail is cut off.
  signature.resize(size);
  return signature;
}

// True for a good signature, false for a wrong one; an engine failure throws.
bool Verify(EVP_PKEY* key, const std::string& text, const Bytes& signature) {
  MdCtx ctx(EVP_MD_CTX_new());
  if (!ctx) Fail("a verifying engine");
  Check(EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key), "a verifying engine");
  const Bytes data = Utf8Bytes(text);
  // Setup errors above throw, but here any result other than 1 reads as false, so a signature that
  // cannot even be parsed is treated as wrong.
  const int result = EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size());
  ERR_clear_error();  // a wrong signature leaves its reason queued; it is an answer, not a failure
  return result == 1;
}

// The 40-byte r || s form and OpenSSL's DER form of a DSA signature.
constexpr int kDsaHalf = 20;

Bytes DsaFixed(const Bytes& der) {
  // The parser moves the pointer it is given, so it gets a copy and not the buffer's own start.
  const unsigned char* cursor = der.data();
  std::unique_ptr<DSA_SIG, DsaSigFree> sig(d2i_DSA_SIG(nullptr, &cursor, static_cast<long>(der.size())));
  if (!sig) Fail("reading a DSA signature");
  const BIGNUM* r = nullptr;
  const BIGNUM* s = nullptr;
  // r and s still belong to `sig` after this call, so they are not freed here and must not be used
  // once it is gone.
  DSA_SIG_get0(sig.get(), &r, &s);
  // Both halves get a fixed width so that DsaDer can split them by position. A 19-byte r without
  // its zero would shift s by one byte.
  Bytes fixed = BigEndian(r, kDsaHalf);
  const Bytes second = BigEndian(s, kDsaHalf);
  fixed.insert(fixed.end(), second.begin(), second.end());
  return fixed;
}

// A wrong length gives nothing instead of throwing, which lets DSA_Verify answer false.
std::optional<Bytes> DsaDer(const Bytes& fixed) {
  if (fixed.size() != 2 * kDsaHalf) return std::nullopt;
  std::unique_ptr<DSA_SIG, DsaSigFree> sig(DSA_SIG_new());
  BIGNUM* r = BN_bin2bn(fixed.data(), kDsaHalf, nullptr);
  BIGNUM* s = BN_bin2bn(fixed.data() + kDsaHalf, kDsaHalf, nullptr);
  // DSA_SIG_set0 takes over r and s only when it succeeds. On any failure they are still ours and
  // are freed by hand, where null is allowed; after success `sig` frees them.
  if (!sig || !r || !s || !DSA_SIG_set0(sig.get(), r, s)) {
    BN_free(r);
    BN_free(s);
    Fail("a DSA signature");
  }
  // Null asks OpenSSL to allocate the output, which therefore has to go back through OPENSSL_free
  // once it is copied.
  unsigned char* der = nullptr;
  const int size = i2d_DSA_SIG(sig.get(), &der);
  if (size <= 0) Fail("a DSA signature");
  Bytes out(der, der + size);
  OPENSSL_free(der);
  return out;
}

constexpr const char* kSample =
    "清晨的城市还没有完全醒来，街道上只有零星的灯光。少年背起滑板，沿着铁轨一路奔跑，"
    "躲过呼啸而来的列车，跳过路障，在屋顶之间飞跃。金币在阳光下闪闪发亮，他一边收集一边加速，"
    "身后的追赶者越来越远。每一次起跳都是一次冒险，每一次落地都是新的开始。";

double ElapsedMs(std::chrono::steady_clock::time_point since) {
  // The steady clock does not jump when the system time is changed, so the difference is never
  // negative.
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

// ---- Base64 --------------------------------------------------------------------

std::string Crypto_Helper::ToBase64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Each group of up to three bytes becomes four characters: five bytes give (5 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Missing bytes of the last group count as zero and show as '='. The single byte 4D makes
    // 4D0000, whose first two six-bit parts are 19 and 16, so the text is "TQ==".
    const std::uint32_t triple = (std::uint32_t(bytes[i]) << 16) | (left > 1 ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                 (left > 2 ? std::uint32_t(bytes[i + 2]) : 0);
    text += kAlphabet[(triple >> 18) & 63];
    text += kAlphabet[(triple >> 12) & 63];
    text += left > 1 ? kAlphabet[(triple >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[triple & 63] : '=';
  }
  return text;
}

// White space is dropped first, so wrapped text is accepted. An empty text gives no bytes, and
// callers that need some check for that themselves.
std::vector<std::uint8_t> Crypto_Helper::FromBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string clean;
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  if (clean.size() % 4 != 0) Fail("bad Base64: the length is not a multiple of 4");
  // Looks at the last two characters only, so at most two count as padding. Any '=' further
  // forward is refused below as outside the alphabet.
  const size_t padding = clean.empty() ? 0 : (clean.back() == '=') + (clean.size() > 1 && clean[clean.size() - 2] == '=');
  Bytes bytes;
  bytes.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    std::uint32_t quad = 0;
    for (size_t j = 0; j < 4; ++j) {
      const size_t at = i + j;
      // Padding places add zero bits, so the group still fills 24 bits. "TQ=A" counts one such
      // place, the last; its '=' at index 2 lies before that and is refused.
      const bool isPadding = at >= clean.size() - padding;
      const int v = isPadding ? (clean[at] == '=' ? 0 : -1) : value(clean[at]);
      if (v < 0) Fail("bad Base64: a character outside the alphabet");
      quad = (quad << 6) | std::uint32_t(v);
    }
    bytes.push_back(std::uint8_t(quad >> 16));
    bytes.push_back(std::uint8_t(quad >> 8));
    bytes.push_back(std::uint8_t(quad));
  }
  // Removes the bytes that came from padding: "TQ==" first gives 4D 00 00 and loses two, leaving
  // 4D.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

// ---- RSA -----------------------------------------------------------------------

void Crypto_Helper::RSA_MakeKey(std::string& privateKey, std::string& publicKey) {
  // Both output strings are assigned at the very end, so a failure on the way leaves the caller's
  // values as they were.
  PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  if (!ctx) Fail("an RSA engine");
  Check(EVP_PKEY_keygen_init(ctx.get()), "an RSA engine");
  Check(EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), kKeyBits), "the RSA key size");
  const Pkey key = Generate(ctx);
  const Bn n = Param(key.get(), OSSL_PKEY_PARAM_RSA_N);
  const int size = BN_num_bytes(n.get());
  // Each prime is half as long as the modulus, and the numbers tied to the primes are padded to
  // that width. A 1024-bit modulus has 128 bytes, so these take 64 each and D takes 128.
  const int half = (size + 1) / 2;
  std::string pub = "<RSAKeyValue>";
  Append(pub, "Modulus", BigEndian(n.get()));
  Append(pub, "Exponent", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_E).get()));
  // Copied before the closing tag is added, so the private text begins with the public elements
  // and goes on with its own.
  std::string priv = pub;
  pub += "</RSAKeyValue>";
  Append(priv, "P", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR1).get(), half));
  Append(priv, "Q", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR2).get(), half));
  Append(priv, "DP", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT1).get(), half));
  Append(priv, "DQ", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT2).get(), half));
  Append(priv, "InverseQ", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_COEFFICIENT1).get(), half));
  Append(priv, "D", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_RSA_D).get(), size));
  priv += "</RSAKeyValue>";
  privateKey = std::move(priv);
  publicKey = std::move(pub);
}

std::string Crypto_Helper::RSA_Encrypt(const std::string& inStr, const std::string& publicKey) {
  const Pkey key = RsaKey(publicKey, false);
  // The padding needs 11 bytes of each block. With a 128-byte key a piece is 117 bytes, so a
  // 200-byte text is cut into 117 and 83 and becomes two blocks, 256 bytes, or 344 Base64
  // characters.
  const size_t piece = static_cast<size_t>(KeyBytes(key.get()) - 11);
  const Bytes plain = Utf8Bytes(inStr);
  Bytes encrypted;
  // An empty text is one empty piece, so it still decrypts to itself.
  size_t at = 0;
  do {
    const size_t size = std::min(piece, plain.size() - at);
    const Bytes block = RsaBlock(key.get(), plain.data() + at, size, true);
    encrypted.insert(encrypted.end(), block.begin(), block.end());
    at += size;
  } while (at < plain.size());
  return ToBase64(encrypted);
}

// Undoes RSA_Encrypt block by block. Each encrypted block is exactly as long as the key, so any
// other total length, or none at all, is refused before decryption starts.
std::string Crypto_Helper::RSA_Decrypt(const std::string& inStr, const std::string& privateKey) {
  const Pkey key = RsaKey(privateKey, true);
  const size_t piece = static_cast<size_t>(KeyBytes(key.get()));
  const Bytes encrypted = FromBase64(inStr);
  if (encrypted.empty() || encrypted.size() % piece != 0) Fail("the encrypted text is not whole pieces of the key's size");
  std::string plain;
  for (size_t at = 0; at < encrypted.size(); at += piece) {
    const Bytes block = RsaBlock(key.get(), encrypted.data() + at, piece, false);
    // Pieces are cut by bytes, so a multi-byte character may be split between two of them; joining
    // the raw bytes in order makes it whole again.
    plain.append(block.begin(), block.end());
  }
  return plain;
}

std::string Crypto_Helper::RSA_Sign(const std::string& inStr, const std::string& privateKey) {
  const Pkey key = RsaKey(privateKey, true);
  return ToBase64(Sign(key.get(), inStr));
}

// A signature that does not match returns false, but a broken key text or bad Base64 in `sign`
// throws.
bool Crypto_Helper::RSA_Verify(const std::string& inStr, const std::string& sign, const std::string& publicKey) {
  const Pkey key = RsaKey(publicKey, false);
  return Verify(key.get(), inStr, FromBase64(sign));
}

// ---- DSA -----------------------------------------------------------------------

void Crypto_Helper::DSA_MakeKey(std::string& privateKey, std::string& publicKey) {
  // Works in two stages: first the shared parameters P, Q and G, then a key pair made from them in
  // a second context.
  PkeyCtx paramCtx(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
  if (!paramCtx) Fail("a DSA engine");
  Check(EVP_PKEY_paramgen_init(paramCtx.get()), "a DSA engine");
  Check(EVP_PKEY_CTX_set_dsa_paramgen_bits(paramCtx.get(), kKeyBits), "the DSA key size");
  // 160 bits are 20 bytes, the width kDsaHalf gives to r, s and X. All three are smaller than Q,
  // so a longer Q would no longer fit the 40-byte signature form.
  Check(EVP_PKEY_CTX_set_dsa_paramgen_q_bits(paramCtx.get(), 160), "the DSA key size");
  Check(EVP_PKEY_CTX_set_dsa_paramgen_md(paramCtx.get(), EVP_sha1()), "the DSA hash");
  EVP_PKEY* rawParams = nullptr;
  Check(EVP_PKEY_paramgen(paramCtx.get(), &rawParams), "making DSA parameters");
  const Pkey params(rawParams);
  PkeyCtx keyCtx(EVP_PKEY_CTX_new_from_pkey(nullptr, params.get(), nullptr));
  if (!keyCtx) Fail("a DSA engine");
  Check(EVP_PKEY_keygen_init(keyCtx.get()), "a DSA engine");
  const Pkey key = Generate(keyCtx);

  const Bn p = Param(key.get(), OSSL_PKEY_PARAM_FFC_P);
  const Bn q = Param(key.get(), OSSL_PKEY_PARAM_FFC_Q);
  std::string pub = "<DSAKeyValue>";
  Append(pub, "P", BigEndian(p.get()));
  Append(pub, "Q", BigEndian(q.get()));
  // G and Y are values modulo P and may come out shorter, so both are padded to P's length.
  Append(pub, "G", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_FFC_G).get(), BN_num_bytes(p.get())));
  Append(pub, "Y", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_PUB_KEY).get(), BN_num_bytes(p.get())));
  // J = (P - 1) / Q, the cofactor.
  Bn j(BN_new());
  Bn rest(BN_new());
  std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> bnCtx(BN_CTX_new(), &BN_CTX_free);
  // A copy, because the subtraction works in place. Q divides P - 1, so `rest` only receives a
  // zero remainder that is not used.
  Bn pMinus1(BN_dup(p.get()));
  if (!j || !rest || !bnCtx || !pMinus1 || !BN_sub_word(pMinus1.get(), 1) ||
      !BN_div(j.get(), rest.get(), pMinus1.get(), q.get(), bnCtx.get()))
    Fail("the DSA cofactor");
  Append(pub, "J", BigEndian(j.get()));
  // The generation's seed and counter, when the engine reports them.
  unsigned char seed[64];
  size_t seedSize = 0;
  // Optional data: Seed and PgenCounter are written together or not at all, and a key without them
  // is still complete.
  if (EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_FFC_SEED, seed, sizeof seed, &seedSize) > 0 && seedSize > 0) {
    int counter = -1;
    if (EVP_PKEY_get_int_param(key.get(), OSSL_PKEY_PARAM_FFC_PCOUNTER, &counter) > 0 && counter >= 0) {
      Append(pub, "Seed", Bytes(seed, seed + seedSize));
      Bytes count;
      // Puts each lower byte of the counter in front of nothing but higher ones by working
      // upwards: 300 is 0x012C, so 2C goes in first and 01 before it. Zero skips the loop and gets
      // its single byte below.
      for (int c = counter; c > 0; c >>= 8) count.insert(count.begin(), std::uint8_t(c & 0xFF));
      if (count.empty()) count.push_back(0);
      Append(pub, "PgenCounter", count);
    }
  }
  // The optional reads may leave errors queued even though the key is good; without this the next
  // Fail could report one of them.
  ERR_clear_error();
  std::string priv = pub;
  pub += "</DSAKeyValue>";
  Append(priv, "X", BigEndian(Param(key.get(), OSSL_PKEY_PARAM_PRIV_KEY).get(), kDsaHalf));
  priv += "</DSAKeyValue>";
  privateKey = std::move(priv);
  publicKey = std::move(pub);
}

// The signature always leaves as r and s in 20 bytes each for keys made here, so its text is (40 +
// 2) / 3 * 4 = 56 characters long.
std::string Crypto_Helper::DSA_Sign(const std::string& inStr, const std::string& privateKey) {
  const Pkey key = DsaKey(privateKey, true);
  return ToBase64(DsaFixed(Sign(key.get(), inStr)));
}

bool Crypto_Helper::DSA_Verify(const std::string& inStr, const std::string& sign, const std::string& publicKey) {
  const Pkey key = DsaKey(publicKey, false);
  // Back to DER, the form OpenSSL verifies. Base64 that does not decode to 40 bytes makes this
  // empty and the answer false.
  const std::optional<Bytes> der = DsaDer(FromBase64(sign));
  return der && Verify(key.get(), inStr, *der);
}

// ---- The demonstration ---------------------------------------------------------

void Crypto_Helper::Test() { Test(std::cout); }

// Runs a full round trip for each algorithm and prints the results. The times are in milliseconds
// and leave out key generation, since the clock starts after each key pair is made.
void Crypto_Helper::Test(std::ostream& out) {
  const std::string sample = kSample;
  std::string privateKey, publicKey;
  RSA_MakeKey(privateKey, publicKey);
  out << privateKey << "\n" << publicKey << "\n";

  auto start = std::chrono::steady_clock::now();
  const std::string encrypted = RSA_Encrypt(sample, publicKey);
  out << encrypted << "\n";
  out << RSA_Decrypt(encrypted, privateKey) << "\n";
  out << engine::Format("Time:{0}", ElapsedMs(start)) << "\n";

  start = std::chrono::steady_clock::now();
  const std::string rsaSign = RSA_Sign(sample, privateKey);
  out << rsaSign << "\n";
  out << (RSA_Verify(sample, rsaSign, publicKey) ? "True" : "False") << "\n";
  out << engine::Format("Time:{0}", ElapsedMs(start)) << "\n";

  DSA_MakeKey(privateKey, publicKey);
  out << privateKey << "\n" << publicKey << "\n";
  start = std::chrono::steady_clock::now();
  const std::string dsaSign = DSA_Sign(sample, privateKey);
  out << dsaSign << "\n";
  out << (DSA_Verify(sample, dsaSign, publicKey) ? "True" : "False") << "\n";
  out << engine::Format("Time:{0}", ElapsedMs(start)) << "\n";
}

}  // namespace game
