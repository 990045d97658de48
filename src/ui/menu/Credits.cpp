/*
 * Passes the address unchanged to the current runtime's browser service.
 */
#include "ui/menu/Credits.h"

#include "engine/system/Browser.h"

namespace borl {

void Credits::LoadPage(const std::string& url) {
  engine::Runtime::Current().Service<engine::Browser>().Open(url);
}

}  // namespace borl
