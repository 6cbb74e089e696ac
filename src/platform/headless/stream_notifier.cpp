// Standard-error notifier of korvane-cli.
#include "platform/headless/recording_notifier.h"

namespace korvane {

void StreamNotifier::MessageBox(const std::string& text, const std::string& title) {
  out_ << title << ": " << text << '\n';
  out_.flush();
}

}  // namespace korvane
