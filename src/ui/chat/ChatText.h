// The cuts of chat text. Lengths are counted in UTF-16 code units, as the input's limit and the word filter
// count them; a cut that would fall between the two units of a character outside the basic plane drops the
// first half too, so the result is always whole characters and valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace borl {

class ChatText {
 public:
  /// The ticker's room, in UTF-8 bytes of the characters shown (a Chinese character takes 3).
  static constexpr int kTickerBytes = 24;

  /// The first `units` UTF-16 units of `text`, without a trailing half pair. Invalid UTF-8 becomes U+FFFD.
  static std::string CutUnits(std::string_view text, size_t units);
  /// The ticker's line for a message of `sender`: the name in yellow, then the message without its tags, cut
  /// once its characters pass kTickerBytes and then followed by "...". An emoji code counts 2 for its brackets
  /// and first digit, so a one-digit code is never cut through.
  static std::string TickerLine(const std::string& sender, std::string_view message);
  /// `text` without anything between '<' and the next '>' on the same line (at least one character between).
  static std::string StripTags(std::string_view text);
};

}  // namespace borl
