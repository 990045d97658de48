// Texts that clients send and the server keeps or passes on: cut to a bound without splitting a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace borl::server {

/// The longest prefix of the UTF-8 `text` that fits `maxBytes` and ends on a whole character.
inline std::string CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  size_t end = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace borl::server
