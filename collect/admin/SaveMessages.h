// SaveMessages: the one collector of the messages of a collector save.
// Each failed check adds an entry "<br><li>", the message, "</li>", in the
// order of the checks; the save stores nothing when any was added and
// shows them all on the error page. Messages are the page's fixed texts
// (markup, not escaped); a value from the request never goes into one.
#pragma once

#include <string>
#include <string_view>

namespace qw::collect {

class SaveMessages {
 public:
  void add(std::string_view message) { html_ += "<br><li>" + std::string(message) + "</li>"; }
  // Adds `message` when `failed`.
  void check(bool failed, std::string_view message) {
    if (failed) add(message);
  }
  bool empty() const { return html_.empty(); }
  const std::string& html() const { return html_; }

 private:
  std::string html_;
};

}  // namespace qw::collect
