// Notifiers without a window: one that records every call (tests), one that writes to stderr (CLI).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/notifier.h"

namespace korvane {

class RecordingNotifier final : public Notifier {
 public:
  struct Message {
    std::string text, title;
  };
  struct PointerChange {
    WindowId window;
    Pointer pointer;
  };
  void MessageBox(const std::string& text, const std::string& title) override {
    messages.push_back({text, title});
  }
  void Beep() override { ++beeps; }
  void SetPointer(WindowId window, Pointer pointer) override { pointers.push_back({window, pointer}); }

  std::vector<Message> messages;
  std::vector<PointerChange> pointers;
  int beeps = 0;
};

// Message boxes go to the stream, prefixed by their title; beeps and pointers are dropped.
class StreamNotifier final : public Notifier {
 public:
  explicit StreamNotifier(std::ostream& out) : out_(out) {}
  void MessageBox(const std::string& text, const std::string& title) override;
  void Information(const std::string&, const std::string&) override {}
  void Beep() override {}
  void SetPointer(WindowId, Pointer) override {}

 private:
  std::ostream& out_;
};

}  // namespace korvane
