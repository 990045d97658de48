// The authored texts of the help pages and the questionnaire, read from assets/help. A bad entry stops the
// load with its file, key and reason.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ui/help/UIQuestionItem.h"

namespace borl::content {

struct HelpSection {
  std::string title;
  /// Paragraphs; "{binding}" names a key.
  std::vector<std::string> lines;
  /// Rows of keys and what they do.
  std::vector<std::pair<std::string, std::string>> keys;
};

struct HelpPage {
  std::string tab;
  std::vector<HelpSection> sections;
};

struct QuestionText {
  int number = 0;
  UIQuestionItem::QuestionType kind = UIQuestionItem::QuestionType::Single;
  std::string question;
  std::vector<std::string> options;  // choices only
  std::string hint;                  // a text question's placeholder
};

std::vector<HelpPage> LoadHelpPages(const std::filesystem::path& file);
std::vector<QuestionText> LoadQuestions(const std::filesystem::path& file);

/// The packaged files.
std::vector<HelpPage> HelpPages();
std::vector<QuestionText> Questions();

}  // namespace borl::content
