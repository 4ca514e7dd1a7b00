// CollectMessages: the collector's four whole message pages (CollectCommon's
// WriteErrMsg, WriteSucced, WriteCollectSucced, WriteCollectSuccedStart).
// The message is HTML by design (list items such as
// "<br><li>参数错误，请重新运行！</li>"): callers escape what they put in it.
// Each returns the page; the component writes it in one piece.
#pragma once

#include <string>
#include <string_view>

namespace qw::collect {

class CollectMessages {
 public:
  static std::string errorPage(std::string_view message);
  static std::string successPage(std::string_view message);
  static std::string runFinishedPage(std::string_view message);
  static std::string barePage(std::string_view message);
};

}  // namespace qw::collect
