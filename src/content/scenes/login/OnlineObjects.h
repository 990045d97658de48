// The online client's objects of the run: the start-up component that drives every connection (and carries
// the heartbeat while logged in) and the login controller. Made by the first menu and kept across scenes; a
// menu shown again finds them there.
#pragma once

namespace borl::content {

void BuildOnlineObjects();

}  // namespace borl::content
