/*
 * Writes the left column as fixed HTML with one variable part, a script block of search rights
 * near the top. For each row of kSearchRights, render asks the rights test and writes the answer
 * as a script variable. The block comes before the fixed rest of the page, so the variables exist
 * by the time the search script loads.
 */
#include "common/console/Left.h"

#include <iterator>
#include <string_view>

#include "cms/Channel.h"

namespace qw::common {

namespace {

// A search area and the right it needs: a channel's search right (from
// its descriptor), or a code of the system sections.
struct SearchRight {
  // Becomes the script variable's name, so it must match what the search script reads.
  const char* flag;
  int channel;       // 0 for a system section
  const char* code;  // the system section's code; nullptr for a channel

  // A channel row keeps no code of its own and takes it from the channel's descriptor at each
  // call.
  std::string_view right() const { return code ? code : cms::openChannel(channel)->rights.search; }
};

const SearchRight kSearchRights[] = {
    {"SearchArticlePower", 1, nullptr},       {"SearchPicturePower", 2, nullptr},
    {"SearchDownLoadPower", 3, nullptr},      {"SearchSpecialPower", 0, "QWSP10004"},
    {"SearchLinkPower", 0, "QWCT10001"},      {"SearchAdminPower", 0, "QWUA10003"},
    {"SearchSysLabelPower", 0, "QWTL10001"},  {"SearchFreeLabelPower", 0, "QWTL10002"},
    {"SearchSysJSPower", 0, "QWTL10003"},     {"SearchFreeJSPower", 0, "QWTL10004"},
};

constexpr const char* kHeadEnd = R"(<script language="JavaScript" src="JS/SetFocus.js"></script>
<script language="JavaScript" src="JS/Common.js"></script>
<title>系统管理</title>
<link href="Inc/ManageMent.css" rel="stylesheet" type="text/css">
<link href="Inc/Admin_Style.CSS" rel="stylesheet" type="text/css">
</head>
<body leftmargin="0" topmargin="0" marginwidth="0" marginheight="0" class="LeftBody">
<script language="JavaScript" src="JS/SearchFluctuation.js"></script>
<table width="100%" height="100%" border="0" cellpadding="0" cellspacing="0" class="LeftColumn">
  <tr><td height="24" class="LeftCaption">二级管理导航</td></tr>
  <tr><td valign="top"><iframe id="LeftInfoFrame" name="LeftInfoFrame" src="System/System_Left.asp" width="100%" height="100%" frameborder="0" marginwidth="0" marginheight="0" scrolling="no"></iframe></td></tr>
</table>
</body>
</html>
)";

}  // namespace

void Left::render() {
  std::string flags;
  // A granted special topic search gives: var SearchSpecialPower='True'; //QWSP10004. The line
  // break is required, because without it the trailing comment would swallow the next variable.
  for (const SearchRight& r : kSearchRights)
    flags += std::string("var ") + r.flag + "='" + (services().allowed(r.channel, r.right()) ? "True" : "False") +
             "'; //" + std::string(r.right()) + "\n";
  write("<html>\n<head>\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<script language=\"JavaScript\">\n" + flags + "</script>\n");
  write(kHeadEnd);
}

}  // namespace qw::common
