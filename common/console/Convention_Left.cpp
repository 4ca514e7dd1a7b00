#include "common/console/Convention_Left.h"

#include "host/text/Escape.h"

namespace qw::common {

namespace {

struct Entry {
  const char* caption;
  const char* right;
  const char* opStr;
  const char* symbol;
  const char* page;
};

const Entry kEntries[] = {
    {"友情链接", "QWCT10001", "常规管理 >> <font color=red>友情链接管理</font>", "Disabled", "Link_Main.asp"},
    {"站点公告", "QWCT10002", "常规管理 >> <font color=red>网站公告管理</font>", "AnnounceList", "Announce_Main.asp"},
    {"站内链接", "QWCT10005", "常规管理 >> <font color=red>站内链接管理</font>", "InnerLinkList", "Inner_Main.asp"},
    {"后台日志", "QWCT10003", "常规管理 >> <font color=red>后台日志管理</font>", "LogList", "Log_Main.asp"},
};

constexpr const char* kHead = R"(<html>
<head>
<meta http-equiv="Content-Language" content="zh-cn">
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>系统管理</title>
<script language="JavaScript" src="../JS/SetFocus.js"></script>
<script language="JavaScript" src="../JS/Common.js"></script>
<script language="JavaScript" src="../JS/TreeList.js"></script>
<link href="../Inc/ManageMent.css" rel="stylesheet" type="text/css">
<link href="../Inc/Admin_Style.CSS" rel="stylesheet" type="text/css">
</head>
<body leftmargin="0" topmargin="0" marginwidth="0" marginheight="0" class="MenuBody">
<div class="MenuArea" style="height:96%;overflow:auto">
<table width="145" border="0" cellspacing="0" cellpadding="0" class="TreeTable">
<tr AllParentID="0" ParentID="0" ClassID="QW_ConventionManage"><td class="TreeSection" nowrap><img src="../Images/sys.gif" align="absmiddle">&nbsp;<span>常规管理</span></td></tr>
<tr AllParentID="QW_ConventionManage" ParentID="QW_ConventionManage"><td>
<table width="100%" border="0" cellspacing="0" cellpadding="0">
)";

constexpr const char* kTail = R"(<tr AllParentID="ConventionLastPic" ParentID="ConventionLastPic"><td nowrap><img src="../Images/Folder/Blank.gif" align="absmiddle"><img src="../Images/Folder/lastnode.gif" align="absmiddle"><img src="../Images/Folder/folderclosed.gif" align="absmiddle"><span class="LeftMouseOut" onMouseOver="this.className='LeftMouseOver';" onMouseOut="this.className='LeftMouseOut';">广告管理</span></td></tr>
</table>
</td></tr>
</table>
</div>
</body>
</html>
)";

std::string entryRow(const Entry& e, bool allowed) {
  std::string caption = "<span class=\"LeftMouseOut\" onMouseOver=\"this.className='LeftMouseOver';\" "
                        "onMouseOut=\"this.className='LeftMouseOut';\"";
  if (allowed) {
    std::string call = std::string("SelectObjItem(this,'") + text::jsEncode(e.opStr) + "','" + e.symbol + "','" +
                       e.page + "');";
    caption += " onClick=\"" + text::attrEncode(call) + "\" style=\"cursor:pointer\"";
  }
  caption += std::string(">") + e.caption + "</span>";
  return std::string("<tr AllParentID=\"ConventionLastPic\" ParentID=\"ConventionLastPic\"") +
         (allowed ? "" : " Disabled") +
         "><td nowrap><img src=\"../Images/Folder/Blank.gif\" align=\"absmiddle\"><img "
         "src=\"../Images/Folder/Node.gif\" align=\"absmiddle\"><img src=\"../Images/Folder/folderclosed.gif\" "
         "align=\"absmiddle\">" + caption + "</td></tr>\n";
}

}  // namespace

void Convention_Left::render() {
  std::string rows;
  for (const Entry& e : kEntries) rows += entryRow(e, services().allowed(0, e.right));
  write(kHead);
  write(rows);
  write(kTail);
}

}  // namespace qw::common
