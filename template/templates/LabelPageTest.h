// LabelPageTest: the fixture of the label, folder and browser pages' tests:
// the template pages' fixture (a fresh site, the module's classes linked
// in, a super administrator logged in) with helpers to arrange label
// folders, labels and snippets as the pages store them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template/templates/TemplatePageTest.h"

namespace qw::tmpl::test {

class LabelPageTest : public TemplatePageTest {
 protected:
  // A folder row with its chain; its ID is 16 characters.
  std::string addFolder(const std::string& name, int type, const std::string& parent = "0") {
    std::string id = "2020" + std::to_string(100000000000LL + ++keys_);
    std::string ts = parent == "0" ? "" : f.scalar("SELECT TS FROM QW_LabelFolder WHERE ID = ?", {Variant(parent)}).text();
    f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, Description, ParentID, TS, FolderType, AddDate, OrderID) "
           "VALUES (?, ?, '', ?, ?, ?, '2020-01-01 00:00:00', 0)",
           {Variant(id), Variant(name), Variant(parent), Variant(ts + id + ","), Variant(type)});
    return id;
  }
  // A label row as the pages store it; its ID is 14 characters.
  std::string addLabel(const std::string& name, int type, const std::string& folderId = "0",
                       const std::string& content = "x", const std::string& date = "2020-01-01 00:00:00") {
    std::string id = "2020" + std::to_string(1000000000LL + ++keys_);
    f.exec("INSERT INTO QW_Label (ID, LabelName, Description, LabelContent, LabelFlag, FolderID, AddDate, "
           "LabelType, OrderID) VALUES (?, ?, '', ?, ?, ?, ?, ?, 1)",
           {Variant(id), Variant("{LB_" + name + "}"), Variant(content), Variant(type == 1 ? 3 : 0),
            Variant(folderId), Variant(date), Variant(type)});
    return id;
  }
  std::string addSnippet(const std::string& name, int type, const std::string& folderId, const std::string& file) {
    std::string id = "2020" + std::to_string(100000000000LL + ++keys_);
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, FolderID, Description, AddDate, "
           "OrderID) VALUES (?, ?, ?, ?, '', ?, '', '2020-01-01 00:00:00', 1)",
           {Variant(id), Variant("{JS_" + name + "}"), Variant(file), Variant(type), Variant(folderId)});
    return id;
  }
  // The number the statement counts.
  long long rows(const std::string& sql, const std::vector<Variant>& params = {}) { return f.scalar(sql, params).lng(); }

 private:
  long long keys_ = 0;
};

// `base` with the values of `overrides` in place of its own; fields it
// lacks are added at the end.
inline Fields merged(Fields base, const Fields& overrides) {
  for (const auto& [k, v] : overrides) {
    bool found = false;
    for (auto& field : base)
      if (field.first == k) field.second = v, found = true;
    if (!found) base.emplace_back(k, v);
  }
  return base;
}

inline bool has(const PageResult& r, std::string_view part) { return r.contains(part); }

}  // namespace qw::tmpl::test
