/*
 * Reads the help pages and the questionnaire from JSON into plain structs, checking them on the
 * way. Both loaders name the permitted keys of an object before reading it, so a misspelt key is
 * reported and not passed over. Entries keep the order of the file. HelpPages and Questions run
 * the loaders on the packaged files, reading them afresh at each call.
 */
#include "content/screens/help/HelpData.h"

#include "engine/assets/AssetPaths.h"
#include "items/registry/TableReader.h"

namespace borl::content {
namespace {

constexpr int kMaxOptions = 6;
constexpr int kMaxQuestionNumber = 1000;

}  // namespace

std::vector<HelpPage> LoadHelpPages(const std::filesystem::path& file) {
  auto [document, root] = TableReader::Open(file, "help/pages.json");
  root.AllowOnly({"pages"});
  std::vector<HelpPage> pages;
  for (const TableReader& entry : root["pages"].Entries()) {
    entry.AllowOnly({"tab", "sections"});
    HelpPage page{entry["tab"].Text(), {}};
    for (const TableReader& part : entry["sections"].Entries()) {
      part.AllowOnly({"title", "lines", "keys"});
      HelpSection section{part["title"].Text(), {}, {}};
      if (auto lines = part.Find("lines")) {
        for (const TableReader& line : lines->Entries()) section.lines.push_back(line.Text());
      }
      if (auto keys = part.Find("keys")) {
        for (const TableReader& row : keys->Entries()) {
          std::vector<TableReader> pair = row.Entries();
          // Fail must not return: the two lines of text are taken from pair[0] and pair[1] right
          // after this check.
          if (pair.size() != 2) row.Fail("a key row is [keys, what they do]");
          section.keys.emplace_back(pair[0].Text(), pair[1].Text());
        }
      }
      // Either key may be left out, but not both. Empty lists count as nothing too, so a section
      // with "lines": [] and no keys also fails.
      if (section.lines.empty() && section.keys.empty()) part.Fail("a section has lines or keys");
      page.sections.push_back(std::move(section));
    }
    if (page.sections.empty()) entry.Fail("a page has sections");
    pages.push_back(std::move(page));
  }
  if (pages.empty()) root.Fail("there are pages");
  return pages;
}

std::vector<QuestionText> LoadQuestions(const std::filesystem::path& file) {
  auto [document, root] = TableReader::Open(file, "help/questions.json");
  root.AllowOnly({"questions"});
  std::vector<QuestionText> questions;
  for (const TableReader& entry : root["questions"].Entries()) {
    entry.AllowOnly({"number", "kind", "question", "options", "hint"});
    QuestionText q;
    q.number = entry["number"].IntIn(0, kMaxQuestionNumber);
    // OneOf's result is cast straight to the enum, so the order of these words has to follow
    // QuestionType's values.
    q.kind = static_cast<UIQuestionItem::QuestionType>(entry["kind"].OneOf({"single", "multiple", "fill"}));
    q.question = entry["question"].Text();
    // A fill question reads only the hint and a choice only its options. The other key is
    // permitted but ignored, so a hint on a choice has no effect.
    if (q.kind == UIQuestionItem::QuestionType::Fill) {
      q.hint = entry.String("hint", "");
    } else {
      for (const TableReader& option : entry["options"].Entries()) q.options.push_back(option.Text());
      if (q.options.size() < 2 || q.options.size() > kMaxOptions) entry["options"].Fail("two to six options");
    }
    questions.push_back(std::move(q));
  }
  // Unlike the help pages, an empty list of questions is accepted.
  return questions;
}

std::vector<HelpPage> HelpPages() {
  return LoadHelpPages(engine::assets::AssetPaths::Root() / "help" / "pages.json");
}

std::vector<QuestionText> Questions() {
  return LoadQuestions(engine::assets::AssetPaths::Root() / "help" / "questions.json");
}

}  // namespace borl::content
