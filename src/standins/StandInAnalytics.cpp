/*
 * Records vendor calls by giving a method table one handler per method name, all writing through
 * the same shared file object. A call reaches its handler by name, has its arguments turned into
 * text, and ends as one Write under the service's label, with the method name as first field. The
 * two factories differ in class name, label and accepted methods.
 */
#include "standins/StandInAnalytics.h"

#include <vector>

namespace borl::standins {

namespace {

/// An argument as the file shows it.
std::string Text(const engine::PhoneValue& value) {
  if (value.IsNothing()) return "";
  // Booleans are settled before AsText, since whatever AsText refuses is taken for an integer
  // below.
  if (value == engine::PhoneValue(true)) return "true";
  if (value == engine::PhoneValue(false)) return "false";
  try {
    return value.AsText();
  } catch (const engine::PhoneError&) {
    return std::to_string(value.AsLong());  // the only kinds left are the integers
  }
}

}  // namespace

StandInAnalytics::StandInAnalytics(std::string className, std::string service,
                                   std::initializer_list<const char*> methods, std::shared_ptr<AnalyticsFile> file)
    : MethodTable(std::move(className)) {
  for (const char* method : methods) {
    // The handler outlives this constructor, so it holds its own copies of the label and method
    // name.
    Add(method, [service, method = std::string(method), file](engine::PhoneArgs args) {
      std::vector<std::string> fields{method};
      for (const engine::PhoneValue& arg : args) {
        // Activities are left out because Text has no form for them. An argument that is Nothing
        // keeps its place as an empty field.
        if (!arg.IsActivity()) fields.push_back(Text(arg));
      }
      file->Write(service, fields);
      return engine::PhoneValue();
    });
  }
}

std::unique_ptr<StandInAnalytics> StandInAnalytics::Umeng(std::shared_ptr<AnalyticsFile> file) {
  return std::make_unique<StandInAnalytics>(
      "borl.analytics.Umeng", "umeng",
      std::initializer_list<const char*>{"init", "setLogEnabled", "onEvent", "onEventLabel", "onEventObject",
                                         "setUserLevel", "use", "startLevel", "finishLevel", "failLevel",
                                         "setEncryptEnabled", "profileSignIn", "profileSignOff"},
      std::move(file));
}

std::unique_ptr<StandInAnalytics> StandInAnalytics::TalkingData(std::shared_ptr<AnalyticsFile> file) {
  return std::make_unique<StandInAnalytics>(
      "borl.analytics.TalkingData", "talkingdata",
      std::initializer_list<const char*>{"init", "onEvent", "onRegister", "onLogin"}, std::move(file));
}

}  // namespace borl::standins
