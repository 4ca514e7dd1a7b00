// TemplatePickerPage: what the two pages of the template-file picker share
// (SelectTemplate, the dialog, and FolderList, the listing in its frame).
//
// Execute refuses a request without a logged-in administrator, then settles
// the current path and lets the page write. The current path is always the
// template folder (InstallDir + TemplateDir without its final "/") or a
// folder below it: an empty CurrPath, one with a ".." step, one that the
// site cannot map, or one outside the template folder (links resolved)
// gives the template folder. Letter case counts: on this file system "/TPL"
// is another folder than "/tpl", so folding case would let a request list a
// sibling of the template folder. No connection is opened.
#pragma once

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::common {

class TemplatePickerPage : public Dispatch {
 public:
  const MemberTable& members() const override;
  void OnStartPage(ScriptingContext& ctx) override;
  void OnEndPage() override;

  // The site path of the template folder, without a final "/".
  static std::string templateFolder(std::string_view installDir, std::string_view templateDir);

 protected:
  virtual void render(const std::string& currPath) = 0;
  ScriptingContext& context();
  const Variant& common() const { return common_; }
  std::string config(std::string_view field);
  void write(std::string_view text) { context().Response().Write(text); }
  // The site path to list for a requested CurrPath.
  std::string currentPath(const std::string& requested);

 private:
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);
  Variant MExecute(Args a);
  // The disk path of a site path; "" when the site cannot map it.
  std::string diskPath(const std::string& sitePath);

  ScriptingContext* ctx_ = nullptr;
  Variant common_;
};

}  // namespace qw::common
