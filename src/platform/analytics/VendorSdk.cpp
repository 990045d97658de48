/*
 * Looks up the bridge and the class anew on each call, and turns a std::exception on the way into
 * a warning and a false result.
 */
#include "platform/analytics/VendorSdk.h"

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace borl {

bool VendorSdk::Call(std::string_view method, const std::vector<engine::PhoneValue>& args) const {
  try {
    engine::Runtime::Current().Service<engine::PhoneBridge>().OpenClass(className_).CallStatic(method, args);
    return true;
  } catch (const std::exception& e) {
    engine::log::Warn("{}.{}: {}", className_, method, e.what());
    return false;
  }
}

}  // namespace borl
