// The settings a player or a test gives at launch: the command line and `borl.toml` in the data folder.
//
// Keys are dotted names ("realm", "window", "standins.login"); a table [a] in the file prefixes its keys with
// "a.". The command line wins over the file. Outside addresses, vendor keys and the stand-ins' answers live here,
// so a subsystem reads them by key and needs no knowledge of where they came from.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class LaunchConfig {
 public:
  static LaunchConfig& Get();

  /// Reads a TOML file; throws std::runtime_error naming the file and the fault when it cannot be parsed.
  /// A missing file is not an error. Keys already set (from the command line) are kept.
  void LoadFile(const std::string& path);
  void Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  void Erase(const std::string& key) { values_.erase(key); }
  void Clear() { values_.clear(); }

  std::optional<std::string> Find(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback = {}) const;
  /// The key as a number, or `fallback` when it is missing or not a number.
  long long Int(const std::string& key, long long fallback) const;
  double Float(const std::string& key, double fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  const std::map<std::string, std::string>& All() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace engine
