/*
 * Writes one constant page whose script toggles the left column from the browser, without another
 * request to the server.
 */
#include "common/console/Foot.h"

namespace qw::common {

namespace {

// The variable screen is false while the column is visible. The first click sets the columns to
// "0,*" and screen to true, the second restores "165,*" and false. That width and the id
// "FrameMain" must agree with the frameset of the entry page, and the label in the table must
// equal the one the else branch puts back, or the switch would read differently after two clicks.
constexpr const char* kPage = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<script language="JavaScript" src="JS/SetFocus.js"></script>
<link href="Inc/ManageMent.css" rel="stylesheet" type="text/css">
<title>foot</title>
</head>
<body leftmargin="0" topmargin="0" marginwidth="0" marginheight="0" class="FootBody">
<table width="100%" height="28" border="0" cellpadding="0" cellspacing="0" background="Images/BottomBg.gif" class="FootStrip">
  <tr>
    <td width="109" nowrap><span id="st" title="全屏/半屏" style="cursor:pointer" onClick="ChangeLeftFrameStatu();"><font color=red>×</font> 关闭左栏</span></td>
    <td align="right" nowrap><b class="FootText">网站内容管理系统 &middot; 后台管理中心&nbsp;&nbsp;</b></td>
  </tr>
</table>
</body>
</html>
<script language="JavaScript">
var screen=false;
function ChangeLeftFrameStatu()
{
	var frameMain=parent.document.getElementById('FrameMain');
	var sw=document.getElementById('st');
	if (screen==false)
	{
		frameMain.cols='0,*';
		screen=true;
		sw.innerHTML='√ 打开左栏';
	}
	else
	{
		frameMain.cols='165,*';
		screen=false;
		sw.innerHTML='<font color=red>×</font> 关闭左栏';
	}
}
</script>
)";

}  // namespace

void Foot::render() { write(kPage); }

}  // namespace qw::common
