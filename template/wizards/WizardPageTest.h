// WizardPageTest: the fixture of the label wizard pages' tests: the label
// pages' fixture with a request to a wizard under /admin/Template/Label/
// and stored function labels.
#pragma once

#include <string>

#include "template/templates/LabelPageTest.h"

namespace qw::tmpl::test {

class WizardPageTest : public LabelPageTest {
 protected:
  // The wizard page `page` ("GetPictureList") answering `query` and `form`.
  PageResult wizard(const std::string& page, Fields query = {}, Fields form = {}) {
    return f.harness().run("QW_Template." + page, {.path = "/admin/Template/Label/" + page + ".asp",
                                                   .query = std::move(query), .form = std::move(form)});
  }
  // A function label in the root folder holding `content` with the icon
  // flag `flag`; its ID.
  std::string stored(const std::string& content, int flag = 0) {
    std::string id = addLabel("标签" + std::to_string(++labels_), 0, "0", content);
    f.exec("UPDATE QW_Label SET LabelFlag = ? WHERE ID = ?", {Variant(flag), Variant(id)});
    return id;
  }

 private:
  int labels_ = 0;
};

}  // namespace qw::tmpl::test
