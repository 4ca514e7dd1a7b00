/*
 * Takes one posted label form through a fixed order of tests and then writes it to the label
 * store. The right, the action, the page to return to and, for an edit, the label itself come
 * first; the cleaned label's own check follows. answer() ends the response, so a refused post does
 * not reach insert() or update(). The wizard window is steered only by the small scripts written
 * back.
 */
#include "template/templates/AddLabelSave.h"

#include <string>

#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/text/Escape.h"
#include "template/templates/LabelStore.h"
#include "template/templates/TemplateAreaPage.h"

namespace qw::tmpl {

namespace {

// A value placed in an address inside a script string.
std::string urlInJs(const std::string& v) { return text::jsEncode(text::urlEncode(v)); }

}  // namespace

void AddLabelSave::badRequest() { answer("<script>alert('参数传递出错!');top.close();</script>"); }

// End stops the page here, which is why callers can go on without a return after a refusal.
void AddLabelSave::answer(const std::string& script) {
  write(script);
  response().End();
}

void AddLabelSave::render() {
  if (!services().allowed(0, "QWTL10001")) services().refuse(Services::Refusal::Back);
  write("<body bgcolor=#EAF0F5 scroll=no>");
  // The match is exact, so "add" counts as another action.
  const std::string action = request().Form("Action").text();
  if (action != "Add" && action != "Edit") return;

  const std::string fileUrl = request().item("FileUrl").text();
  if (!isTemplateAreaPage(fileUrl)) badRequest();
  LabelStore store(db(), services(), 0);
  // Stays empty for an add; for an edit it lets check() accept the label's own name.
  std::string labelId;
  if (action == "Edit") {
    labelId = trimmedText(request().Form("LabelID"));
    if (!store.find(labelId)) badRequest();
  }

  const Variant flagField = request().Form("LabelFlag");
  const long flag = flagField.text().empty() ? 0 : CLng(flagField).lng();
  const PostedLabel label = LabelStore::clean(request().Form("LabelName").text(), request().Form("Descript").text(),
                                              request().Form("LabelContent").text(),
                                              request().Form("ParentID").text(), flag);
  // Posting GetLocation.asp with folder a'b&c gives GetLocation.asp?Action=Add&FolderID=a%27b%26c.
  const std::string back = text::jsEncode(fileUrl);
  const std::string again = back + "?Action=Add&FolderID=" + urlInJs(label.folderId);
  switch (LabelStore::Fault fault = store.check(label, labelId)) {
    case LabelStore::Fault::None: break;
    case LabelStore::Fault::NameTaken:
      answer("<script>alert('标签名称已经存在!');location.href='" +
             (action == "Add" ? again : back + "?LabelID=" + urlInJs(labelId)) + "';</script>");
    default: services().alertBack(LabelStore::message(fault));
  }

  if (action == "Add") {
    store.insert(label);
    write("<script>if (confirm('成功提示:\\n\\n添加标签成功,继续添加标签吗?')){location.href='" + again +
          "';}else{top.close();}</script>");
  } else {
    store.update(labelId, label);
    write("<script>alert('成功提示:\\n\\n标签修改成功!');top.close();</script>");
  }
}

}  // namespace qw::tmpl
