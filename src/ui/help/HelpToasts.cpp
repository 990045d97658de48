/*
 * Shows a notice as a Tips2 toast through the hub; without a hub nothing happens.
 */
#include "ui/help/HelpToasts.h"

#include "ui/hub/UIManager.h"

namespace borl {

void HelpToasts::Show(const char* text) {
  if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, text, kSeconds);
}

}  // namespace borl
