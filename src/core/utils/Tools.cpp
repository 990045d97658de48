/*
 * Implements stateless helpers for hashing a file, cutting text by width, converting time stamps
 * and evaluating a curve. Hashing is split in two, so that the public method can put one prefix on
 * whatever error the inner one throws.
 */
#include "core/utils/Tools.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <utf8.h>

#include "engine/math/Scalar.h"

namespace borl {
namespace {

constexpr size_t kReadChunk = 64 * 1024;

struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string Md5OfFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot open {}: {}", fileName, std::strerror(errno)));
  // The deleter frees the context on each throwing path below as well.
  std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 is not available");
  }
  std::string chunk(kReadChunk, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (in.bad()) throw std::runtime_error(fmt::format("cannot read {}", fileName));
    // The last read usually comes up short and ends the loop, but its bytes still count: a file of
    // 102400 bytes arrives as 65536 and then 36864. An empty file adds zero bytes and still yields
    // a digest.
    if (EVP_DigestUpdate(context.get(), chunk.data(), static_cast<size_t>(in.gcount())) != 1) {
      throw std::runtime_error("MD5 update failed");
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) throw std::runtime_error("MD5 final failed");
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

}  // namespace

std::string Tools::GetMD5HashFromFile(const std::string& fileName) {
  try {
    return Md5OfFile(fileName);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
  }
}

int32_t Tools::IsChineseChar(std::string_view ch) {
  return static_cast<int32_t>(ch.size());
}

std::string Tools::SubString(std::string_view str, int32_t len) {
  int32_t width = 0;
  auto it = str.begin();
  // The width is tested before a character is taken, so a `len` of 0 or less gives an empty text.
  // With `len` 2, a narrow character followed by a wide one gives widths 1 and 3, and both are
  // kept.
  while (it != str.end() && width < len) {
    auto start = it;
    try {
      utf8::next(it, str.end());
    } catch (const utf8::exception&) {
      // Steps over exactly one byte, so damaged text still moves the loop forward.
      it = start + 1;
    }
    width += IsChineseChar(std::string_view(start, it)) > 1 ? 2 : 1;
  }
  return std::string(str.begin(), it);
}

DateTime Tools::GetDateTime(int64_t timeStamp) {
  return DateTime::FromUnixMilliseconds(timeStamp);
}

glm::vec3 Tools::GetCurvePoint(glm::vec3 _p0, glm::vec3 _p1, glm::vec3 _p2, float t) {
  t = engine::Clamp01(t);
  float u = 1.0f - t;
  // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
  return u * u * _p0 + 2.0f * t * u * _p1 + t * t * _p2;
}

}  // namespace borl
