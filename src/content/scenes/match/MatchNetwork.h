// The persistent objects that carry a match over the network: the match controller, the lobby, the relay with
// its loopback, and this peer's client. The menu scene makes them; they live from then on for the whole run,
// and making them again changes nothing.
#pragma once

namespace borl::content {

void BuildMatchNetwork();

}  // namespace borl::content
