// Small shared tools: a file's MD5 digest, the UTF-8 size of a character and a prefix limited by display width
// (wide characters count twice), milliseconds to a local date, a quadratic Bezier point, and plain copies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/utils/DateTime.h"

namespace borl {

class Tools {
 public:
  /// The MD5 digest of the file's whole content as 32 lower-case hexadecimal digits. Throws std::runtime_error
  /// "GetMD5HashFromFile() fail,error:" followed by the cause.
  static std::string GetMD5HashFromFile(const std::string& fileName);

  /// The number of bytes of `ch` in UTF-8; a one-character text of more than one byte is a wide character.
  static int32_t IsChineseChar(std::string_view ch);

  /// The shortest prefix of `str` whose display width reaches `len`, or all of `str`. A character takes width 2
  /// when it needs more than one byte, else 1; the character that crosses `len` stays in. Never cuts inside a
  /// character; a byte that starts no valid UTF-8 character counts as one narrow character.
  static std::string SubString(std::string_view str, int32_t len);

  /// The local date and time `timeStamp` milliseconds after the Unix epoch.
  static DateTime GetDateTime(int64_t timeStamp);

  /// The quadratic Bezier point at `t`, clamped to 0..1: (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2.
  static glm::vec3 GetCurvePoint(glm::vec3 _p0, glm::vec3 _p1, glm::vec3 _p2, float t);

  static glm::vec3 GetVector3(glm::vec3 v) { return v; }
  static glm::vec4 GetColor(glm::vec4 c) { return c; }
};

}  // namespace borl
