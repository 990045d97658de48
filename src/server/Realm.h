// The realm: the first stop of a login. It checks the password that every client of this server shares, finds
// or makes the account of the device, and answers with the gate's address and a fresh key for the gate login.
// It answers nothing else; a link that sends anything else is closed, and every link is closed after the login
// window whatever it sent.
#pragma once

#include <memory>
#include <string>

#include "server/Credentials.h"
#include "server/Link.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

namespace borl::server {

class Realm {
 public:
  Realm(Store& store, GateKeys& keys, const ServerConfig& config, uint16_t gatePort);

  void Accept(std::shared_ptr<Link> link);
  void CloseAll();

 private:
  void OnFrame(Link& link, uint16_t opcode, std::string_view body);

  Store& store_;
  GateKeys& keys_;
  const ServerConfig& config_;
  uint16_t gatePort_;
  std::unordered_map<uint64_t, std::shared_ptr<Link>> links_;
};

}  // namespace borl::server
