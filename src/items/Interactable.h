// The interface of world objects that the player uses by looking at them and pressing the interact control:
// chests, stations, doors, pickups, loot containers, traders, shrines, graves and the boat's repair points.
// The operations run on the peers in the order of the road that the object's kind takes through the host.
#pragma once

#include <cstdint>
#include <string>

namespace borl {

class Interactable {
 public:
  virtual ~Interactable() = default;
  /// The local press of the interact control.
  virtual void Interact() = 0;
  /// On the requesting peer, once the host has confirmed the use.
  virtual void LocalExecute() = 0;
  /// On every peer, once the host has confirmed the use: the visible effect.
  virtual void AllExecute() = 0;
  /// On the host only; `fromClient` is the slot of the player who used the object.
  virtual void ServerExecute(int32_t fromClient) = 0;
  /// The world-object registry removes the object by id: it takes itself out of the scene as its kind requires.
  virtual void RemoveObject() = 0;
  /// The label shown while it is the current interactable; rich text.
  virtual std::string GetName() = 0;
  /// True once a one-time interaction has begun; further requests are ignored.
  virtual bool IsStarted() = 0;
  /// Whether the object stays in the world-object registry after a confirmed use, to be used again (a door);
  /// everything else that takes the use road is gone after its first use, on the host as on every peer.
  virtual bool RemainsAfterUse() const { return false; }
};

}  // namespace borl
