// StoredLabels: the stored labels ("{LB_name}", rows of QW_Label), the
// snippet labels ("{JS_name}", rows of QW_JSFile) and the fifteen site-wide
// labels ("{$GetSiteName}", ...) of the page generator.
//
// Rules kept here:
// - Stored labels are replaced in one pass through the rows in the order
//   they were stored (key order), each name exactly (letter case counts):
//   a name that a replacement brings in is replaced only when its row comes
//   later. A free label (LabelType 1) is first prepared by a pass of its own
//   (names in it replaced by the rows' stored texts, then the site-wide
//   labels); a function-type label gives its text as stored. Snippet labels
//   follow all stored labels, so a free label may hold one.
// - Site-wide labels are handled in a fixed order, each only when the text
//   holds it: a configuration value that holds a later one is expanded too.
// - A name no row has stays as written. Function labels are left for the
//   function-label pass.
// - The label and snippet rows, and the prepared free labels, are read once
//   per generator (one request), so a run of pages reads them once.
//
// A part of Refresh: built per call with the component, or kept by it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class Refresh;

// The label and snippet rows of one generator, in stored order.
struct LabelCache {
  struct Label {
    std::string name, content;
    bool free = false;
    std::optional<std::string> prepared;  // a free label made ready, once
  };
  struct Snippet {
    std::string name, tag;
  };
  std::vector<Label> labels;
  std::vector<Snippet> snippets;
};

class StoredLabels {
 public:
  explicit StoredLabels(Refresh& r) : r_(r) {}

  // Every stored label, then every snippet label of `text` replaced.
  std::string replaceAllLabel(std::string_view text);
  // A free label's content made ready for the page.
  std::string replaceFreeLabel(std::string_view content);
  // The script tag that loads the snippet `jsName` (blanks around it
  // dropped), or "" when no snippet has that name.
  std::string snippetTag(std::string_view jsName);
  // The site-wide labels of `text` replaced.
  std::string replaceGeneralLabels(std::string_view text);

  Variant ReplaceAllLabel(Args a);
  Variant ReplaceFreeLabel(Args a);
  Variant ReplaceAllJS(Args a);
  Variant ReplaceGeneralLabelContent(Args a);

 private:
  Refresh& r_;
};

}  // namespace qw::common
