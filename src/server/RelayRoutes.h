// Who a relayed packet may go to, readable from every network thread. The relay is the one path hot enough to
// skip the logic thread: a network thread checks here that sender and target are in one party whose match has
// started, and hands the packet straight to the target's link. The logic thread writes the table as logins,
// parties and matches change; a party's start and the sending of its map change are one step for the relay, so
// no packet can overtake the map change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace borl::server {

class Link;

class RelayRoutes {
 public:
  /// The link of a logged-in account; nullptr forgets the account.
  void SetLink(int64_t account, std::shared_ptr<Link> link);
  /// The party of an account, 0 for none; a new party has not started.
  void SetParty(int64_t account, int64_t party);
  /// Marks the members' party as started, and runs `announce` (which sends the map change to every member)
  /// while no relay can look, so that every packet relayed after the start queues behind the announcement.
  void Start(const std::vector<int64_t>& members, const std::function<void()>& announce);

  /// The link to relay to when `from` (on `link`) and `to` are in one started party, else nullptr.
  std::shared_ptr<Link> Target(int64_t from, const Link& link, int64_t to) const;

 private:
  struct Route {
    std::shared_ptr<Link> link;
    int64_t party = 0;
    bool started = false;
  };
  mutable std::shared_mutex mutex_;
  std::unordered_map<int64_t, Route> routes_;
};

}  // namespace borl::server
