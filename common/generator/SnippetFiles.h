// SnippetFiles: builds the snippet files ("{JS_name}" -> a .js file in the
// snippet folder that writes its HTML with one document.write call) from
// their stored definitions (QW_JSFile.JSConfig):
// - a system snippet (JSType 0) holds the call text of one function label
//   and writes what the label function returns;
// - "GetExtJS," and free HTML writes the HTML with its labels expanded
//   (single quotes turned into double quotes first, as editors expect);
// - "GetWordJS," and 18 settings writes the word list of the snippet's
//   articles (RefreshFunction.RefreshCss); another count writes
//   "标签参数溢出！";
// - "GetPicJS" or any other kind writes nothing.
// Every file goes through the one snippet writer (cms/SnippetFile), which
// escapes the HTML for its script string and writes the file whole. No
// generator comment is put into snippet files. A name no row has writes
// nothing; a file name that is not one plain ".js" name is never written.
// A part of Refresh, built per call.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class Refresh;

class SnippetFiles {
 public:
  explicit SnippetFiles(Refresh& r) : r_(r) {}

  // Writes the file of the snippet whose JSName is `jsName` (trimmed).
  // Raises when the file cannot be written or a free definition has no ",".
  void refreshSnippet(std::string_view jsName);
  // The HTML of a word-list snippet from its 18 settings (without the
  // leading "GetWordJS,"), or "标签参数溢出！" for another count.
  std::string wordListHtml(std::string_view jsid, std::string_view settings);

  Variant RefreshJS(Args a);
  Variant RefreshWordJS(Args a);
  Variant RefreshPicJS(Args a);

 private:
  Refresh& r_;
};

}  // namespace qw::common
