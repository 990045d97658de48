// Where the stand-ins keep every analytics report: the file analytics.log in the data folder, one line per
// report, "time<TAB>service<TAB>what<TAB>detail...", with the time in UTC. Nothing is sent anywhere.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace borl::standins {

class AnalyticsFile {
 public:
  static constexpr const char* kFileName = "analytics.log";

  /// Appends one line and writes it out at once, so a killed game keeps it.
  void Write(std::string_view service, const std::vector<std::string>& fields);

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

}  // namespace borl::standins
