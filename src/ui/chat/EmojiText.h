// The text of a chat bubble: a message that may hold emoji codes, a left square bracket, decimal digits and a
// right square bracket ("[3]"), the number naming a picture of the emoji atlas.
//
// The text is laid out with every code as the two characters "XX", so a code takes the room of two characters
// whatever its length; when drawn, the first of the two becomes a square picture from the atlas, 0.7 of their
// width across, and the second is left blank. A code that the emoji table does not know shows the letters XX.
//
// The table is tables/emoji.txt: lines of tab-separated fields after one header line, empty lines skipped;
// field 0 is the emoji's number, field 1 the code as written in messages, brackets included, field 2 the name of
// its drawing, and fields 3, 4 and 5 the picture's left, bottom and side in the atlas, as fractions of the
// atlas's width and height.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace engine::render {
class Texture;
}

namespace borl {

class EmojiText : public engine::ui::Text {
 public:
  /// Where one emoji lies in the atlas: left, bottom and side as fractions of the atlas, and the name of the
  /// drawing the atlas holds there.
  struct EmojiInfo {
    float x = 0;
    float y = 0;
    float size = 0;
    std::string picture;
  };
  /// A known code of a message: where its "XX" starts in the laid-out text, and its picture.
  struct Placed {
    size_t byteOffset = 0;
    EmojiInfo info;
  };

  /// The emoji's side against the width of its two placeholder characters.
  static constexpr float ICON_SCALE_OF_DOUBLE_SYMBOLE = 0.7f;
  /// The pattern of a code.
  static constexpr const char* kCodePattern = "\\[[0-9]+\\]";

  /// The emoji table, by code; loaded once for the run.
  static inline std::map<std::string, EmojiInfo> m_EmojiIndexDict;

  /// The atlas the pictures come from; set by whoever builds the bubble.
  std::shared_ptr<engine::render::Texture> atlas;

  /// Shows `message`; `text` becomes its laid-out form (emojiText).
  void SetMessage(std::string message);
  const std::string& Message() const { return message_; }
  /// The codes of the message that are drawn as pictures, in order.
  const std::vector<Placed>& Pictures() const { return placed_; }
  /// `message` with every code replaced by "XX".
  static std::string EmojiTextOf(std::string_view message);
  /// The known codes of `message` with where they stand in EmojiTextOf(message).
  static std::vector<Placed> FindEmoji(std::string_view message);

  /// Loads the packaged table, when it is not loaded yet. Throws engine::assets::AssetError for a bad line.
  static void LoadTable();
  /// Replaces the table with the one in `content`, as read from `shownName`.
  static void LoadTable(std::string_view content, const std::string& shownName);

  void Populate(engine::ui::Painter& painter) override;

 private:
  std::string message_;
  std::vector<Placed> placed_;
};

}  // namespace borl
