/*
 * Answers the wizard menu page in one of two ways after testing the label right. With a LabelID it
 * takes the function name out of the stored label text, finds that function's wizard and redirects
 * to its page; a label without one gets the error script. Without a LabelID it draws one fieldset
 * per wizard set, with links that carry the folder on.
 */
#include "template/wizards/LabelWizardMenu.h"

#include <string>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "template/wizards/WizardSets.h"

namespace qw::tmpl {

void LabelWizardMenu::render() {
  if (!services().allowed(0, "QWTL10001")) services().refuse(Services::Refusal::Close);
  const std::string labelId = trimmedText(request().QueryString("LabelID"));
  if (!labelId.empty()) {
    auto rs = db().query("SELECT LabelContent, LabelType FROM QW_Label WHERE ID = ?", {Variant(labelId)});
    if (!rs->eof() && rs->field("LabelType").lng() == 0) {
      const std::string content = trimmedText(rs->field("LabelContent"));
      // The name lies between "{$" and the first "(": in "{$GetLocation(true,...)}" `open` is 13,
      // so substr(2, 11) gives "GetLocation". Text of another shape gives an empty name.
      const size_t open = content.find('(');
      const std::string function = content.starts_with("{$") && open != std::string::npos
                                       ? content.substr(2, open - 2)
                                       : std::string();
      if (const LabelWizardInfo* w = wizardFor(function))
        response().Redirect(std::string(w->function) + ".asp?LabelID=" + text::urlEncode(labelId));
    }
    write("<Script>alert('参数传递出错!');top.close();</Script>");
    return;
  }
  const std::string folder = text::urlEncode(field("FolderID"));
  std::string out = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                    "<link href=\"../../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
                    "<body leftmargin=\"0\" topmargin=\"0\">\n";
  for (const WizardSet& set : wizardSets()) {
    out += "<fieldset style=\"margin:8px\"><legend>" + std::string(set.caption) +
           "</legend>\n<table width=\"100%\" border=\"0\" cellpadding=\"4\" cellspacing=\"0\">\n";
    // `n` counts the cells of this set, three to a table row. With four wizards the second row
    // opens at n = 3 and is closed after the loop.
    int n = 0;
    for (const LabelWizardInfo& w : set.wizards) {
      if (n % 3 == 0) out += "<tr>";
      out += "<td width=\"33%\"><a href=\"" + std::string(w.function) + ".asp?FolderID=" + folder + "\">" +
             std::string(w.caption) + "</a></td>";
      if (++n % 3 == 0) out += "</tr>\n";
    }
    if (n % 3) out += "</tr>\n";
    out += "</table>\n</fieldset>\n";
  }
  write(out + "</body>\n</html>\n");
}

}  // namespace qw::tmpl
