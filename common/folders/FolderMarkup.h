// FolderMarkup: the pieces of markup and script the folder add and edit
// forms share, as pure functions of their inputs (no request, no database).
//
// Every value given here is written through its escaper; the only markup
// taken as it stands is what the caller passes as markup (option lists).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qw::common {

class FolderMarkup {
 public:
  // One template row as the forms offer it.
  struct Template {
    long id = 0;
    std::string name;
    bool isDefault = false;
  };
  // Today's date parts for the scheme labels.
  struct Today {
    long y = 0, m = 0, d = 0;
  };

  // <option> elements for `templates`: the stored one marked when it is
  // among them, otherwise the defaults; `emptyText` as the single option of
  // value 0 when there are none. `stored` 0 means nothing is stored yet.
  static std::string templateOptions(const std::vector<Template>& templates, long stored,
                                     std::string_view emptyText);
  // <option> elements for a fixed list of names: `chosen` marked when listed,
  // else appended and marked (a stored value the list does not hold).
  static std::string nameOptions(std::span<const std::string_view> names, std::string_view chosen,
                                 bool appendUnlisted);
  // The ten file-path schemes with their labels for `today`, `chosen` marked.
  static std::string schemeOptions(long chosen, const Today& today);
  // The script function SelectArticleFsoType(ObjValue) for form `formName`:
  // the preview of each scheme under `channelDomain` + "分类目录/", with
  // `digits` and `chars` as its random parts.
  static std::string previewScript(std::string_view formName, std::string_view channelDomain, const Today& today,
                                   std::string_view digits, std::string_view chars);
  // The preview path of one scheme (1 to 10); "" for any other code.
  static std::string previewPath(long code, const Today& today, std::string_view digits, std::string_view chars);
  // The notes table under both forms.
  static std::string notes(std::string_view itemWord);
};

}  // namespace qw::common
