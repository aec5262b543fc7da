// The desktop's clipboard as the game sees it: copy a text. The window hands the text on to the
// system's clipboard; every run also keeps the last text copied, so that a headless test can read it.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace trackbed::engine::platform {

class Clipboard {
  public:
    // What puts a text on the system's clipboard; false when it could not.
    using Writer = std::function<bool(const std::string& text)>;

    // Copies `text`; true unless the system's clipboard refused it.
    bool copy(std::string text) {
        last_ = std::move(text);
        return !writer_ || writer_(last_);
    }
    // The text copied last ("" before any).
    const std::string& last_copied() const { return last_; }

    // The front-end with a system clipboard sets its writer (and clears it when it goes away).
    void set_writer(Writer writer) { writer_ = std::move(writer); }

  private:
    std::string last_;
    Writer writer_;
};

}  // namespace trackbed::engine::platform
