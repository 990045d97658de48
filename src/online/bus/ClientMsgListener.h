// The app's own event bus: a few events between screens (a changed name or avatar), of the same design as the
// push bus.
#pragma once

#include "online/bus/EventBus.h"
#include "online/bus/ListenerType.h"

namespace borl {

class ClientMsgListener : public EventBus<ClientListenerType> {};

}  // namespace borl
