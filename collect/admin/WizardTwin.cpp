/*
 * Builds the names and markup shared by the wizard steps from one constant row; the twins differ
 * only in prefix, first label and the edit flag.
 */
#include "collect/admin/WizardTwin.h"

namespace qw::collect {

std::string WizardTwin::className(int n) const {
  // Step 1 has no digit: 1 gives the bare prefix, 3 gives the prefix and "3".
  return std::string(prefix) + (n > 1 ? std::to_string(n) : std::string());
}

std::string WizardTwin::stepBar(int current) const {
  static constexpr const char* kSteps[] = {"基本设置", "列表设置", "链接设置", "正文设置", "采样测试", "属性设置", "完成"};
  std::string bar = "<b>操作步骤：</b>" + std::string(firstStep);
  for (int i = 0; i < 7; ++i) {
    bar += " >> ";
    // i counts from 0 and current from 1, so current 2 reddens kSteps[1]. The leading firstStep is
    // never red, and a value outside 1 to 7 marks nothing.
    bar += i + 1 == current ? std::string("<font color=red>") + kSteps[i] + "</font>" : std::string(kSteps[i]);
  }
  return "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"border\"><tr class=\"tdbg\">"
         "<td height=\"22\">" +
         bar + "</td></tr></table><br><br>\n";
}

std::string WizardTwin::carry(long itemId) const {
  std::string s = "<input type=\"hidden\" name=\"ItemID\" value=\"" + std::to_string(itemId) + "\">\n";
  // Without this field the next edit step would not see SaveEdit and would not store its form.
  if (edit) s += "<input type=\"hidden\" name=\"Action\" value=\"SaveEdit\">\n";
  return s;
}

std::string WizardTwin::head(std::string_view title) {
  return "<html>\n<head>\n<title>" + std::string(title) +
         "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
         "<link href=\"../inc/Admin_Style.css\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
         "<body topmargin=\"2\" leftmargin=\"2\" oncontextmenu=\"return false\">\n";
}

}  // namespace qw::collect
