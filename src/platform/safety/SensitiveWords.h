// The sensitive-word filter for names and chat lines typed by players: every character of a listed word that
// appears in a text is masked. WordsLibrary turns the word list into a character tree, ContentCheck scans a text
// against it, and SensitiveCfg loads the packaged list once and offers the one call the screens use.
//
// Characters are 16-bit text units compared exactly: no case folding, no normalisation. The scan looks one
// character ahead to prefer a longer word, and after a partial match fails it starts again one character after
// where that match began.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace borl {
namespace ContentSafe::SensitiveWord {

class WordsLibrary {
 public:
  /// One node of the tree: a character, whether a word ends here, and its children in the order they came.
  struct ItemTree {
    char16_t Item = kRootItem;
    bool IsEnd = false;
    std::vector<ItemTree> Child;  // empty on a leaf
  };

  /// The root's character, never compared.
  static constexpr char16_t kRootItem = u'R';

  /// A tree without words.
  WordsLibrary();
  explicit WordsLibrary(std::vector<std::u16string> words);

  /// Builds `Library` anew from `Words`; empty words are skipped.
  void Init();

  ItemTree Library;
  std::vector<std::u16string> Words;

 private:
  static std::vector<ItemTree> CreateTree(const std::vector<std::u16string>& words);
  static void AddChildTree(ItemTree& node, const std::u16string& word);
  static ItemTree CreateSingleTree(const std::u16string& word);
};

class ContentCheck {
 public:
  /// Matched positions of a text: character index -> the character there, ascending.
  using Matches = std::map<size_t, char16_t>;

  /// A check without a tree: every scan throws std::logic_error "未设置敏感词库 词树".
  ContentCheck() = default;
  explicit ContentCheck(const WordsLibrary& library);
  ContentCheck(const WordsLibrary& library, std::u16string text);

  Matches WordsCheck(const std::u16string& text) const;

  /// `text` with every matched character replaced by `newChar`; the length is unchanged.
  static std::u16string SensitiveWordsReplace(const WordsLibrary& library, const std::u16string& text,
                                              char16_t newChar);
  std::u16string SensitiveWordsReplace(const std::u16string& text, char16_t newChar) const;
  /// The same for the text given at construction; throws std::logic_error when none was.
  std::u16string SensitiveWordsReplace(char16_t newChar) const;

  /// The distinct matched words in order of first occurrence, matches that touch joined into one; none when
  /// nothing matched.
  static std::optional<std::vector<std::u16string>> FindSensitiveWords(const WordsLibrary& library,
                                                                       const std::u16string& text);
  std::optional<std::vector<std::u16string>> FindSensitiveWords(const std::u16string& text) const;
  /// The same for the text given at construction; throws std::logic_error when none was.
  std::optional<std::vector<std::u16string>> FindSensitiveWords() const;

  std::optional<std::u16string> Text;

 private:
  const std::u16string& GivenText() const;

  const WordsLibrary::ItemTree* library_ = nullptr;  // the library outlives its checks
};

}  // namespace ContentSafe::SensitiveWord

/// The game's sensitive-word list, loaded from tables/sensitive_words.txt: words separated by commas, taken as
/// they stand (a space or line break beside a comma belongs to the word).
class SensitiveCfg {
 public:
  /// Loads the packaged list and builds its tree; a second call loads it again. Throws
  /// engine::assets::AssetError when the file cannot be read.
  static void Init();
  /// The same from another file.
  static void Init(const std::filesystem::path& file);

  /// Whether a list has been loaded.
  static bool Loaded() { return library.has_value(); }

  /// `value` (UTF-8) with every UTF-16 unit of every listed word replaced by '*'; throws std::logic_error
  /// "敏感词库未初始化" before Init.
  static std::string SensitiveCheck(const std::string& value);

  static inline std::vector<std::string> SensitiveCfgArray;

 private:
  static inline std::optional<ContentSafe::SensitiveWord::WordsLibrary> library;
};

}  // namespace borl
