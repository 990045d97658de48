// How reliably a frame must arrive. On the LAN it chooses the TCP or the UDP half; the relay carries every frame
// in order on one reliable connection, whatever is asked.
#pragma once

#include <cstdint>

namespace borl {

enum class GameP2PSend : int32_t { Unreliable = 0, UnreliableNoDelay = 1, Reliable = 2, ReliableWithBuffering = 3 };

}  // namespace borl
