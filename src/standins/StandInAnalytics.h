// The stand-in of an analytics vendor's SDK: every call it knows is written to the analytics file as the
// method and its arguments; nothing leaves the machine.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "standins/AnalyticsFile.h"
#include "standins/MethodTable.h"

namespace borl::standins {

class StandInAnalytics : public MethodTable {
 public:
  /// `service` names the vendor in the file; `methods` are the calls it takes.
  StandInAnalytics(std::string className, std::string service, std::initializer_list<const char*> methods,
                   std::shared_ptr<AnalyticsFile> file);

  /// The event-analytics SDK and the second analytics SDK of the app.
  static std::unique_ptr<StandInAnalytics> Umeng(std::shared_ptr<AnalyticsFile> file);
  static std::unique_ptr<StandInAnalytics> TalkingData(std::shared_ptr<AnalyticsFile> file);
};

}  // namespace borl::standins
