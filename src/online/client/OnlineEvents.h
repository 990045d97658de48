// The online client's own named events: things that happen to the client itself rather than messages that a
// server pushes (those go to MsgListener). A handler is registered under a name; raising the name runs its
// handlers in the order they were added. Raising a name that nobody listens for does nothing.
//
// Main thread only, like the rest of the online client.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace borl {

class OnlineEvents {
 public:
  using Handler = std::function<void()>;
  /// Handed back by Add, for Remove.
  using Token = size_t;

  /// The gate connection was found lost by the heartbeat.
  static constexpr const char* kNetDisconnect = "NetDisconnect";

  static Token Add(std::string_view name, Handler handler);
  /// Removes the handler that Add returned `token` for; an unknown token is ignored.
  static void Remove(Token token);
  /// Runs the handlers of `name`, as they stood when the call began.
  static void Run(std::string_view name);
  static size_t HandlerCount(std::string_view name);

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  static std::map<std::string, std::vector<Entry>, std::less<>>& Table();
  static inline Token next_ = 1;
};

}  // namespace borl
