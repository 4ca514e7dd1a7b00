/*
 * Turns a menu table into one complete HTML page by appending to a single string. render() writes
 * the head and the section row, then for each group an optional fold header and its entry rows,
 * all built from the small cell helpers. Services is asked about each entry's code while its row
 * is written, and about the module key once the page is complete. A value inside an onClick is
 * escaped twice: by jsEncode for the script string, then by attrEncode for the attribute around
 * it.
 */
#include "cms/SectionMenu.h"

#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

using text::attrEncode;
using text::htmlEncode;
using text::jsEncode;

constexpr std::string_view kFolderImages = "../Images/Folder/";

// A caption cell: marked while the pointer is over it; the caption text
// keeps the default cursor and runs `onClick` (none: no action).
std::string captionCell(std::string_view caption, const std::string& onClick) {
  std::string out =
      "<td class=\"LeftMouseOut\" onMouseOver=\"this.className='LeftMouseOver'\" "
      "onMouseOut=\"this.className='LeftMouseOut'\" nowrap><span style=\"cursor:default\"";
  // The whole handler is encoded for the attribute here, so callers pass plain script, with the
  // values in its strings already through jsEncode.
  if (!onClick.empty()) out.append(" onClick=\"").append(attrEncode(onClick)).append("\"");
  return out.append(">").append(htmlEncode(caption)).append("</span></td>\n");
}

// `extra` enters the tag as it stands, so the caller must pass finished attributes with their
// values already escaped.
std::string imageCell(int width, std::string_view src, std::string_view extra = {}) {
  std::string out = "<td width=\"" + std::to_string(width) + "\"><img src=\"" + text::addressEncode(src) + "\"";
  if (!extra.empty()) out.append(" ").append(extra);
  return out + "></td>\n";
}

// The result starts with a blank because callers put it directly after the tag name.
std::string treeAttributes(std::string_view parent) {
  const std::string p = attrEncode(parent);
  return " AllParentID=\"" + p + "\" ParentID=\"" + p + "\"";
}

// Both the picture and the caption fold the group. The caption's script starts at its span and
// climbs to the cell and the row, then takes cells[0].firstChild as the fold picture, so that
// picture must stay in the first cell with nothing before it, not even a blank.
std::string header(const MenuGroup& g) {
  const std::string id = jsEncode(g.id), icon = jsEncode(g.foldIcon);
  return "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n<tr>\n" +
         imageCell(16, g.foldIcon, "style=\"cursor:pointer\" onClick=\"" + attrEncode("ClickImgEvent(this,'" + id + "');") + "\"") +
         imageCell(20, std::string(kFolderImages) + "folderclosed.gif") +
         captionCell(g.caption, "SelectObjItem(this,'','Disabled','');this.parentNode.parentNode.cells[0].firstChild.src='" +
                                    icon + "';ShowChildClass('" + id + "');") +
         "</tr>\n</table>\n";
}

}  // namespace

std::string SectionMenu::render(Services& services) const {
  std::string out = "<html lang=\"zh-cn\">\n<head>\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
                    htmlEncode(title) +
                    "</title>\n"
                    "<script language=\"JavaScript\" src=\"../JS/SetFocus.js\"></script>\n"
                    "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
                    "<script language=\"JavaScript\" src=\"../JS/TreeList.js\"></script>\n"
                    "<link href=\"../Inc/ManageMent.css\" rel=\"stylesheet\" type=\"text/css\">\n"
                    "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
                    "</head>\n"
                    "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" bgcolor=\"#F1FAFA\" "
                    "class=\"MenuBody\">\n"
                    "<div class=\"MenuArea\" style=\"height:96%;overflow:auto\">\n"
                    "<table width=\"145\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" class=\"TreeTable\">\n"
                    "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"" +
                    attrEncode(id) +
                    "\"><td class=\"TreeSection\" nowrap><img src=\"../Images/sys.gif\" align=\"absmiddle\">&nbsp;" +
                    htmlEncode(caption) + "</td></tr>\n";

  // The head opens the font tag that the tail closes, so the two must change together. With plain
  // crumbs, root "A" and step "B" give "A >> B".
  const std::string crumbHead = std::string(crumbRoot) + (plainCrumbs ? " >> " : " >> <font color=red>");
  const std::string crumbTail = plainCrumbs ? "" : "</font>";
  for (const MenuGroup& g : groups) {
    out += "<tr" + treeAttributes(id) + "><td>\n";
    if (!g.caption.empty()) out += header(g);
    out += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n";
    for (size_t i = 0; i < g.entries.size(); ++i) {
      const MenuEntry& e = g.entries[i];
      // An inert entry or one without a code is settled before Services is asked. Both leave
      // `granted` false and so get no handler, but the row test below lets the inert one go
      // unmarked.
      const bool granted = !e.inert && !e.code.empty() && services.allowed(0, e.code);
      out += "<tr" + treeAttributes(g.id) + (e.inert || granted ? "" : " Disabled") + ">\n";
      out += imageCell(16, std::string(kFolderImages) + std::string(g.branch));
      // The last entry closes the branch: of three entries, i = 2 gives lastnode.gif and the two
      // before it Node.gif.
      out += imageCell(16, std::string(kFolderImages) + (i + 1 == g.entries.size() ? "lastnode.gif" : "Node.gif"));
      out += imageCell(20, std::string(kFolderImages) + "folderclosed.gif");
      std::string onClick;
      if (granted)
        onClick = "SelectObjItem(this,'" + jsEncode(crumbHead + std::string(e.crumb) + crumbTail) + "','" +
                  jsEncode(e.symbol) + "','" + jsEncode(e.page) + "');";
      out += captionCell(e.caption, onClick) + "</tr>\n";
    }
    out += "</table>\n</td></tr>\n";
  }
  if (!spacerId.empty())
    out += "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"" + attrEncode(spacerId) + "\"><td>&nbsp;</td></tr>\n";
  out += "</table>\n</div>\n</body>\n</html>\n";

  // The script is appended after the table because it collects the cells that exist when it runs;
  // ahead of them it would find none to disable.
  if (!moduleKey.empty() && !services.allowed(0, moduleKey))
    out += "<script language=\"JavaScript\">\nvar Cells = document.getElementsByTagName('TD');\n"
           "for (var i = 0; i < Cells.length; i++) Cells[i].disabled = true;\n</script>\n";
  return out;
}

}  // namespace qw::cms
