// The system clipboard as the game sees it: text in, text out. What stands behind it is a ClipboardBackend;
// until the window installs one that reaches the desktop's clipboard, the text stays inside the game.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual std::string Get() = 0;
  virtual void Set(std::string_view text) = 0;
};

/// Keeps the text in memory: the clipboard of a run without a window.
class MemoryClipboard final : public ClipboardBackend {
 public:
  std::string Get() override { return text_; }
  void Set(std::string_view text) override { text_ = text; }

 private:
  std::string text_;
};

class Clipboard {
 public:
  Clipboard() : backend_(std::make_shared<MemoryClipboard>()) {}

  std::string Get() { return backend_->Get(); }
  void Set(std::string_view text) { backend_->Set(text); }

  /// Installs the backend that reaches the desktop; an empty pointer goes back to a clipboard in memory.
  void UseBackend(std::shared_ptr<ClipboardBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<MemoryClipboard>();
  }

 private:
  std::shared_ptr<ClipboardBackend> backend_;
};

}  // namespace engine
