/*
 * Writes the outer document of the console in three pieces that must stay in order: the opening
 * head with the title, the shared script objects, and the frameset markup that closes the head.
 * Only the title depends on the site's configuration; the other two pieces are constant text.
 */
#include "common/console/Admin_Index.h"

#include "host/text/Escape.h"

namespace qw::common {

namespace {

// The shared objects are made once, at the first change of the frameset's
// ready state; pages in every frame reach them through the top window.
constexpr const char* kSharedObjects = R"(<script language="JavaScript">
function CommonCopyCutObj(ChannelID,PasteTypeID,SourceFolderID,FolderID,ContentID)
{
	this.ChannelID=ChannelID;
	this.PasteTypeID=PasteTypeID;
	this.SourceFolderID=SourceFolderID;
	this.FolderID=FolderID;
	this.ContentID=ContentID;
}
function CommonCommentBack(FromUrl)
{
	this.FromUrl=FromUrl;
}
var CommonCopyCut=null;
var CommonComment=null;
var DocumentReadyTF=false;
document.onreadystatechange=function()
{
	if (DocumentReadyTF) return;
	CommonCopyCut=new CommonCopyCutObj(0,0,0,'0','0');
	CommonComment=new CommonCommentBack(0);
	DocumentReadyTF=true;
};
</script>
)";

// Starts inside the head that render() leaves open and closes it before the frameset. Other pages
// depend on these names: the footer finds "FrameMain" by its id and restores its columns to
// "165,*", so the id and the width here must match the footer's script. The address of
// "BottomFrame" carries markup in its query, hence the &lt; and &amp; forms within the attribute.
constexpr const char* kFrames = R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
</head>
<frameset rows="58,*,28" border="0" frameborder="0" framespacing="0">
  <frame name="FrameTop" src="Head.asp" scrolling="no" noresize frameborder="0">
  <frameset name="FrameMain" id="FrameMain" cols="165,*" border="0" frameborder="0" framespacing="0">
    <frame name="LeftFrame" src="Left.asp" scrolling="no" frameborder="0" marginwidth="0" marginheight="0">
    <frameset rows="*,26" border="0" frameborder="0" framespacing="0">
      <frame name="MainFrame" src="Main.asp" scrolling="yes" noresize frameborder="0" marginwidth="0" marginheight="0">
      <frame name="BottomFrame" src="Split.asp?ButtonSymbol=Disabled&amp;OpStr= &lt;font color=red&gt;系统管理中心&lt;/font&gt;" scrolling="no" frameborder="0" marginwidth="0" marginheight="0">
    </frameset>
  </frameset>
  <frame name="FrameBottom" src="foot.asp" scrolling="no" noresize frameborder="0" marginwidth="0" marginheight="0">
  <noframes><body>您的浏览器版本太低,请安装IE5.5或以上版本!</body></noframes>
</frameset>
</html>
)";

}  // namespace

void Admin_Index::render() {
  if (!loggedIn()) response().Redirect("login.asp");
  // The name comes from the configuration, so the whole title is encoded before it goes into the
  // markup; a "<" in it then shows as text.
  std::string title = services().config("WebName") + "---网站后台管理";
  write("<html>\n<head>\n<title>" + text::htmlEncode(title) + "</title>\n");
  write(kSharedObjects);
  write(kFrames);
}

}  // namespace qw::common
