/*
 * Collects launch settings as text under dotted keys and converts them to a type only when they
 * are read. LoadFile checks the lines first, then parses the same stream again and merges the
 * items without replacing keys already present, so the command line has to be stored before the
 * file is loaded if it is to win. The typed readers go through Find and return the caller's
 * fallback for a missing key or for text they cannot convert.
 */
#include "engine/system/LaunchConfig.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace engine {

LaunchConfig& LaunchConfig::Get() {
  static LaunchConfig config;
  return config;
}

namespace {

/// The reader below is lenient; a line it would silently misread is refused here, with its number.
void CheckLines(const std::string& path, std::istream& in) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    auto last = line.find_last_not_of(" \t\r");
    bool table = line[first] == '[' && line[last] == ']';
    auto eq = line.find('=');
    size_t quotes = 0;
    for (char c : line) quotes += c == '"';
    // An odd number of quotes means a text left open: name = "abc has one and is refused. A line
    // that begins with the equals sign has no key and is refused too.
    bool assignment = eq != std::string::npos && eq > first && quotes % 2 == 0;
    if (!table && !assignment) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": expected [table] or key = value");
    }
  }
  // Reading to the end left the stream in a failed state, in which seekg does nothing, so clear
  // has to come first.
  in.clear();
  in.seekg(0);
}

}  // namespace

void LaunchConfig::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return;
  CheckLines(path, in);
  std::vector<CLI::ConfigItem> items;
  try {
    items = CLI::ConfigTOML().from_config(in);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  for (const auto& item : items) {
    if (item.name == "++" || item.name == "--" || item.inputs.empty()) continue;  // table markers
    std::string key;
    for (const auto& parent : item.parents) key += parent + ".";
    key += item.name;
    std::string value = item.inputs.front();
    // A list is kept as one text: the inputs 1, 2 and 3 become 1,2,3.
    for (size_t i = 1; i < item.inputs.size(); ++i) value += "," + item.inputs[i];
    // try_emplace leaves an existing key alone, so of two equal keys in the file the first one
    // counts.
    values_.try_emplace(key, value);
  }
}

std::optional<std::string> LaunchConfig::Find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string LaunchConfig::String(const std::string& key, const std::string& fallback) const {
  return Find(key).value_or(fallback);
}

long long LaunchConfig::Int(const std::string& key, long long fallback) const {
  auto v = Find(key);
  if (!v) return fallback;
  long long out = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // The number has to use up the whole text: 12px stops at the p and gives the fallback, as does a
  // value too large for long long.
  return ec == std::errc() && end == v->data() + v->size() ? out : fallback;
}

double LaunchConfig::Float(const std::string& key, double fallback) const {
  auto v = Find(key);
  if (!v) return fallback;
  double out = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  return ec == std::errc() && end == v->data() + v->size() ? out : fallback;
}

bool LaunchConfig::Bool(const std::string& key, bool fallback) const {
  auto v = Find(key);
  if (!v) return fallback;
  if (*v == "true" || *v == "1" || *v == "on" || *v == "yes") return true;
  if (*v == "false" || *v == "0" || *v == "off" || *v == "no") return false;
  return fallback;
}

}  // namespace engine
