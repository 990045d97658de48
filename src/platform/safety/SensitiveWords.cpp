/*
 * Masks listed words in UTF-8 text by scanning it against a character tree. SensitiveCfg::Init
 * reads the list, converts its words to UTF-16 units and hands them to WordsLibrary, which builds
 * the tree. SensitiveCheck converts a text the same way, scans it with a ContentCheck made for
 * that one call, and turns the masked copy back into UTF-8. Replacing and finding both work from
 * the index map that WordsCheck returns. The list and its tree are static state, so Init has to
 * run before the first check.
 */
#include "platform/safety/SensitiveWords.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/ui/Utf8.h"

namespace borl {
namespace ContentSafe::SensitiveWord {
namespace {

using ItemTree = WordsLibrary::ItemTree;

const ItemTree* FindChild(const ItemTree& node, char16_t item) {
  auto found =
      std::find_if(node.Child.begin(), node.Child.end(), [item](const ItemTree& child) { return child.Item == item; });
  return found == node.Child.end() ? nullptr : &*found;
}

// The returned pointer goes into node.Child, so the next push_back on that vector can invalidate
// it.
ItemTree* FindChild(ItemTree& node, char16_t item) {
  return const_cast<ItemTree*>(FindChild(static_cast<const ItemTree&>(node), item));
}

}  // namespace

// --- the tree ---

WordsLibrary::WordsLibrary() {
  Init();
}

WordsLibrary::WordsLibrary(std::vector<std::u16string> words) : Words(std::move(words)) {
  Init();
}

// The root stays the same object, so a ContentCheck that points to it sees the rebuilt tree. A
// change to Words has no effect on scans until this runs again.
void WordsLibrary::Init() {
  Library = ItemTree{};
  Library.Child = CreateTree(Words);
}

// Words with a common beginning share nodes: "ab" and "ac" give one first-level node a with the
// children b and c.
std::vector<ItemTree> WordsLibrary::CreateTree(const std::vector<std::u16string>& words) {
  std::vector<ItemTree> firstLevel;
  for (const std::u16string& word : words) {
    if (word.empty()) continue;
    auto found = std::find_if(firstLevel.begin(), firstLevel.end(),
                              [&word](const ItemTree& node) { return node.Item == word.front(); });
    if (found != firstLevel.end()) {
      AddChildTree(*found, word);
    } else {
      firstLevel.push_back(CreateSingleTree(word));
    }
  }
  return firstLevel;
}

void WordsLibrary::AddChildTree(ItemTree& node, const std::u16string& word) {
  ItemTree* current = &node;
  // Starts at 1 because the caller has matched word[0] with `node`. For a one-character word the
  // loop does not run, and `node` itself gets the end mark.
  for (size_t at = 1; at < word.size(); ++at) {
    ItemTree* child = FindChild(*current, word[at]);
    if (child == nullptr) {
      current->Child.push_back(ItemTree{word[at], false, {}});
      // Taken after the push_back, which may move the siblings to new storage.
      child = &current->Child.back();
    }
    current = child;
  }
  current->IsEnd = true;
}

// Builds the chain from the last character upwards: for "abc" it starts with c as the end, wraps
// it in b, then in a, and returns a. `word` must not be empty, since back() would be undefined and
// size() - 1 would wrap round; CreateTree skips such words.
ItemTree WordsLibrary::CreateSingleTree(const std::u16string& word) {
  ItemTree last{word.back(), true, {}};
  for (size_t at = word.size() - 1; at-- > 0;) {
    ItemTree link{word[at], false, {}};
    link.Child.push_back(std::move(last));
    last = std::move(link);
  }
  return last;
}

// --- the scan ---

ContentCheck::ContentCheck(const WordsLibrary& library) : library_(&library.Library) {}

ContentCheck::ContentCheck(const WordsLibrary& library, std::u16string text)
    : Text(std::move(text)), library_(&library.Library) {}

// `node` is the last matched node, or the root between matches, and `pending` holds the indexes of
// the match so far. They enter the result only when a word is complete. The word "ab" in the text
// "xabx" gives {1: a, 2: b}.
ContentCheck::Matches ContentCheck::WordsCheck(const std::u16string& text) const {
  if (library_ == nullptr) throw std::logic_error("未设置敏感词库 词树");
  const ItemTree& root = *library_;
  Matches matched;
  const ItemTree* node = &root;
  std::vector<size_t> pending;
  size_t restart = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const ItemTree* next = FindChild(*node, text[at]);
    if (next != nullptr) {
      pending.push_back(at);
      // A word that ends here gives way to a longer one only when the very next character continues it.
      bool hasChildren = !next->Child.empty();
      bool longer = hasChildren && at + 1 < text.size() && FindChild(*next, text[at + 1]) != nullptr;
      // In a tree built by WordsLibrary a node without the end mark has children, so the else
      // branch is reached only with a complete word.
      if ((!next->IsEnd && hasChildren) || longer) {
        node = next;
      } else {
        for (size_t index : pending) matched.emplace(index, text[index]);
        pending.clear();
        node = &root;
        restart = at + 1;
      }
      continue;
    }
    pending.clear();
    if (node == &root) {
      restart = at;
    } else {
      // The partial match failed: scan again from one past where it began.
      node = &root;
      // The loop's own ++at follows, so the scan goes on at the old `restart` + 1. Since `restart`
      // grows with each failure, the loop is bound to end.
      at = restart;
      ++restart;
    }
  }
  return matched;
}

std::u16string ContentCheck::SensitiveWordsReplace(const WordsLibrary& library, const std::u16string& text,
                                                   char16_t newChar) {
  return ContentCheck(library).SensitiveWordsReplace(text, newChar);
}

std::u16string ContentCheck::SensitiveWordsReplace(const std::u16string& text, char16_t newChar) const {
  std::u16string masked = text;
  for (const auto& [index, item] : WordsCheck(text)) masked[index] = newChar;
  return masked;
}

std::u16string ContentCheck::SensitiveWordsReplace(char16_t newChar) const {
  return SensitiveWordsReplace(GivenText(), newChar);
}

std::optional<std::vector<std::u16string>> ContentCheck::FindSensitiveWords(const WordsLibrary& library,
                                                                            const std::u16string& text) {
  return ContentCheck(library).FindSensitiveWords(text);
}

// Rebuilds words from neighbouring indexes. With "ab" listed, "abxab" matches 0, 1, 3 and 4: the
// jump from 1 to 3 stores "ab", and the second "ab" is dropped as a duplicate.
std::optional<std::vector<std::u16string>> ContentCheck::FindSensitiveWords(const std::u16string& text) const {
  Matches matched = WordsCheck(text);
  if (matched.empty()) return std::nullopt;
  std::vector<std::u16string> words;
  auto keep = [&words](const std::u16string& word) {
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  };
  std::u16string word;
  size_t previous = 0;
  for (const auto& [index, item] : matched) {
    if (!word.empty() && index != previous + 1) {
      keep(word);
      word.clear();
    }
    word.push_back(item);
    previous = index;
  }
  // The last run has no gap after it that would store it. It cannot be empty here, because an
  // empty map has already returned.
  keep(word);
  return words;
}

std::optional<std::vector<std::u16string>> ContentCheck::FindSensitiveWords() const {
  return FindSensitiveWords(GivenText());
}

const std::u16string& ContentCheck::GivenText() const {
  if (!Text) throw std::logic_error("未设置检测文本");
  return *Text;
}

}  // namespace ContentSafe::SensitiveWord

// --- the game's list ---

namespace {

constexpr const char* kShownName = "tables/sensitive_words.txt";
constexpr char kSeparator = ',';
constexpr char16_t kMask = u'*';
constexpr char32_t kLastBasic = 0xFFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kHighFirst = 0xD800;
constexpr char32_t kLowFirst = 0xDC00;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;
constexpr char32_t kReplacement = 0xFFFD;

// Code points above 0xFFFF become a surrogate pair. U+1F600 has the offset 0xF600: its upper bits
// 0x3D give 0xD83D, its lower ten bits 0x200 give 0xDE00.
std::u16string ToUnits(const std::string& text) {
  std::u16string units;
  for (char32_t point : engine::ui::DecodeUtf8(text)) {
    if (point <= kLastBasic) {
      units.push_back(static_cast<char16_t>(point));
    } else {
      char32_t offset = point - kSupplementaryFirst;
      units.push_back(static_cast<char16_t>(kHighFirst + (offset >> kSurrogateBits)));
      units.push_back(static_cast<char16_t>(kLowFirst + (offset & kSurrogateMask)));
    }
  }
  return units;
}

std::string FromUnits(const std::u16string& units) {
  std::u32string points;
  for (size_t at = 0; at < units.size(); ++at) {
    char32_t unit = units[at];
    bool high = unit >= kHighFirst && unit < kLowFirst;
    if (high && at + 1 < units.size() && units[at + 1] >= kLowFirst && units[at + 1] <= kSurrogateLast) {
      points.push_back(kSupplementaryFirst + ((unit - kHighFirst) << kSurrogateBits) + (units[at + 1] - kLowFirst));
      // A pair uses two units, and the loop itself steps over only one.
      ++at;
    } else if (unit >= kSurrogateFirst && unit <= kSurrogateLast) {
      // Half of a pair whose other half was masked.
      points.push_back(kReplacement);
    } else {
      points.push_back(unit);
    }
  }
  return engine::ui::EncodeUtf8(points);
}

}  // namespace

void SensitiveCfg::Init() {
  Init(engine::assets::AssetPaths::Root() / "tables" / "sensitive_words.txt");
}

// The text after the last comma is a word too: "ab,,cd" gives "ab", "" and "cd", and an empty file
// gives one empty word. Empty entries stay in SensitiveCfgArray but get no nodes in the tree.
void SensitiveCfg::Init(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::assets::AssetError(kShownName, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::vector<std::string> words;
  std::vector<std::u16string> units;
  size_t start = 0;
  while (true) {
    size_t end = all.find(kSeparator, start);
    words.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    units.push_back(ToUnits(words.back()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Replaced only once the new file has been read and split, so a file that cannot be opened
  // leaves the earlier list in use.
  SensitiveCfgArray = std::move(words);
  library.emplace(std::move(units));
}

std::string SensitiveCfg::SensitiveCheck(const std::string& value) {
  if (!library) throw std::logic_error("敏感词库未初始化");
  return FromUnits(ContentSafe::SensitiveWord::ContentCheck(*library, ToUnits(value)).SensitiveWordsReplace(kMask));
}

}  // namespace borl
