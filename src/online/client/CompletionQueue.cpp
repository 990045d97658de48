#include "online/client/CompletionQueue.h"

#include <asio.hpp>
#include <stdexcept>

#include "online/client/Session.h"

namespace borl {
namespace {

// Sessions share ownership of the queue, so a socket never outlives the context it was made on.
std::shared_ptr<asio::io_context>& Queue() {
  static std::shared_ptr<asio::io_context> queue;
  return queue;
}

}  // namespace

void CompletionQueue::Install() {
  if (!Queue()) Queue() = std::make_shared<asio::io_context>();
}

void CompletionQueue::Release() {
  auto queue = Queue();
  if (!queue) return;
  Session::CloseAll();
  // The closed sockets' aborted operations hold their sessions until they have run.
  queue->poll();
  Queue().reset();
}

bool CompletionQueue::Installed() {
  return Queue() != nullptr;
}

size_t CompletionQueue::Drain() {
  auto queue = Queue();
  if (!queue) return 0;
  size_t ran = queue->poll();
  // poll() leaves the context stopped once it has run out of work; a later socket needs it running again.
  if (queue->stopped()) queue->restart();
  return ran;
}

std::shared_ptr<asio::io_context> CompletionQueue::Context() {
  if (!Queue()) throw std::logic_error("the online client's completion queue is not installed");
  return Queue();
}

}  // namespace borl
