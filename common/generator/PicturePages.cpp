/*
 * Turns one picture group's row into finished page text and the files that hold it. The row's
 * PicUrls text is split into name and address pairs, which become a picture block: the script
 * player, or one image with a navigation bar. The block and the row's other columns then fill the
 * template's labels, and the text goes to MediaPages to be written. The entry points taking Args
 * run this whole path or hand out a single stage of it as text. Nothing is kept between calls
 * except the reference to Refresh, which supplies configuration, folders and label functions.
 */
#include "common/generator/PicturePages.h"

#include "common/generator/MediaPages.h"
#include "common/generator/Refresh.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/core/Error.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::replaceAll;
// The match is exact and case-sensitive, as the labels are plain text here; callers use it to
// avoid work for a label the template does not hold.
bool has(const std::string& s, std::string_view label) { return s.find(label) != std::string::npos; }


}  // namespace

// Cuts at each "|||" first and then at single bars inside an entry. For
// "a|/1.jpg|/1s.jpg|||b|/2.jpg" the entries are "a|/1.jpg|/1s.jpg" and "b|/2.jpg", giving {a,
// /1.jpg} and {b, /2.jpg}. The results are copies, so they outlive the text passed in.
std::vector<PicturePages::Picture> PicturePages::pictures(std::string_view picUrls) {
  std::vector<Picture> out;
  if (picUrls.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t sep = picUrls.find("|||", start);
    // For the last entry sep is npos, and passing npos as the count takes everything that remains.
    std::string_view entry = picUrls.substr(start, sep == std::string_view::npos ? sep : sep - start);
    size_t bar = entry.find('|');
    if (bar != std::string_view::npos) {
      std::string_view rest = entry.substr(bar + 1);
      // The address ends at the next bar, so a third field is dropped; without one, find gives
      // npos and the whole rest is the address.
      out.push_back({std::string(entry.substr(0, bar)), std::string(rest.substr(0, rest.find('|')))});
    }
    if (sep == std::string_view::npos) break;
    // After a trailing "|||" start equals the text's length, which substr still accepts; the empty
    // entry has no bar and adds nothing.
    start = sep + 3;
  }
  return out;
}

// Builds two script arrays in step, so index i names the same picture in both. The result is the
// script block followed by the fixed markup, and installDir must end in a slash because paths are
// appended to it directly.
std::string PicturePages::player(const std::vector<Picture>& pics, std::string_view installDir) {
  std::string ids, srcs, n = std::to_string(pics.size());
  for (const auto& p : pics) {
    // An empty list means this is the first item and needs no comma. Even an empty name leaves two
    // quotes behind, so the test stays right for the second item.
    ids += (ids.empty() ? "'" : ",'") + text::jsEncode(p.name) + "'";
    srcs += (srcs.empty() ? "'" : ",'") + text::jsUrlEncode(text::scriptlessAddress(p.address)) + "'";
  }
  // Each array element is one output line. Adjacent literals without a comma between them are
  // joined into one element, so a comma added or lost there changes the line breaks. The first
  // element closes the script that the text before it leaves open.
  static constexpr std::string_view kMarkup[] = {
      "  </script>",
      "  <table border=\"0\" width=\"100%\" height=\"420\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\"  "
      "class=\"ImagePlayerArea\">",
      "     <tr>",
      "       <td colspan=\"3\">",
      "        <div id=\"slideDiv\"style=\"POSITION: relative\">",
      "                          <div id=\"imgDiv\" style=\"overflow: auto;height:380; LEFT: 0px; WIDTH: 100%; CLIP: "
      "rect(0px 100% 100% 0px); POSITION: absolute; TOP: 0px; \" align=\"center\">",
      "                           <div id=\"imgp\" style=\"WIDTH: 100%;\" align=\"center\"></div>",
      "              </div>",
      "                      </div></td>",
      "                    </tr>",
      "                    <tr>",
      "                      <td height=\"100%\"  colspan=\"3\"></td>",
      "                    </tr>",
      "                    <tr>",
      "                      <td width=\"450\" height=\"39\" background=\"@Skin/Default/img_tool1.jpg\"><table "
      "width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
      "                          <tr id=\"div0\" style=\"font-family: '宋体'; font-size: 12px; line-height: 15pt\">",
      "                            <td width=\"30%\" align=\"center\" valign=\"top\" id=\"pnumDiv\"></td>",
      "                            <td width=\"35%\" valign=\"top\"> 播放速度：&nbsp;",
      "                                <select name=\"speedMenu\" onchange=\"changeSpeed(this.selectedIndex);\">",
      "                                  <option value=\"fast\">快速</option>",
      "                                  <option value=\"mid\" selected>中速</option>",
      "                                  <option value=\"slow\">慢速</option>",
      "                              </select></td>",
      "                            <td valign=\"top\" id=\"div2\"></td>",
      "                          </tr>",
      "                      </table></td>",
      "                      <td width=\"62\" valign=\"top\"><img src=\"@Skin/Default/img_tool2.jpg\" width=\"62\" "
      "height=\"39\" /></td>",
      "                      <td background=\"@Skin/Default/img_tool3.jpg\"  width=270>",
      "                       <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" >",
      "                          <tr>",
      "                            <td>&nbsp;</td>",
      "                            <td width=\"18%\"><a href=\"javascript:play()\"><img "
      "src=\"@Skin/Default/bt_d_play.jpg\" alt=\"放映\" name=\"playbtn\" border=\"0\" /></a></td>",
      "                            <td width=\"18%\"><a href=\"javascript:stop()\"><img "
      "src=\"@Skin/Default/bt_u_stop.jpg\" alt=\"停止\" name=\"stopbtn\" border=\"0\" /></a></td>",
      "                            <td width=\"18%\"><a href=\"javascript:setButton(0); rewind();\"><img "
      "src=\"@Skin/Default/bt_u_rwd.jpg\" alt=\"上一张\" name=\"prevbtn\" border=\"0\" /></a></td>",
      "                            <td width=\"18%\"><a href=\"javascript:setButton(1); forward();\"><img "
      "src=\"@Skin/Default/bt_u_fwd.jpg\" border=\"0\" alt=\"下一张\" name=\"fowdbtn\" /></a></td>",
      "                            <td>&nbsp;</td>",
      "                          </tr>",
      "                     </table></td>",
      "                    </tr>",
      "                    </table>",
      "                    <table border=\"0\" align=\"center\" height=\"90\" width=\"100%\" cellpadding=\"0\" "
      "cellspacing=\"0\" class=\"PlayerImagesList\">",
      "                    <tr>",
      "                      <td height=\"80\" colspan=\"3\" valign=bottom bgcolor=\"#EDF0F5\" id=\"div1\"></td>",
      "                    </tr>",
      "                 </table>",
  };
  // The program's files lie below the installation folder.
  const std::string base = text::addressEncode(installDir);
  // The count goes in three times: the caption, numImgs and the preload range, so all follow
  // pics.size(). The quoted items matter for a single picture, since new Array with one string
  // makes one element while one bare number would set a length. buttonImgPfx stands in a script
  // string, so it takes installDir script-encoded instead of the attribute form in base.
  std::string out = "<script src=\"" + base + "Inc/ImagePlayer.JS\" language=\"javascript\"></script>\r\n"
                    "<script language=\"Javascript\">\r\n"
                    "  var isLastPage='0';\r\n"
                    "  //图片ID数组\r\n"
                    "  var imageIDsArray = new Array(" +
                    ids +
                    ");\r\n"
                    "  //定义图片地址数组\r\n"
                    "  var ImageSrcArray = new Array(" +
                    srcs +
                    ");\r\n"
                    "  var SHOWINGSTRING='第<FONT color=#5295f2>@ImageNum@</FONT>/" +
                    n +
                    "张'; \r\n"
                    "  var numImgs = " +
                    n +
                    ";\r\n"
                    "  var begImg  = 0;\r\n"
                    "  var arrPreload = new Array();\r\n"
                    "  var buttonImgPfx = \"" + text::jsEncode(installDir) + "skin/default/\";\r\n"
                    "  var buttonOnArray = new Array(\"bt_d_play.jpg\",\"bt_d_stop.jpg\",\"bt_d_rwd.jpg\","
                    "\"bt_d_fwd.jpg\");\r\n"
                    "  var buttonOffArray = new Array(\"bt_u_play.jpg\",\"bt_u_stop.jpg\",\"bt_u_rwd.jpg\","
                    "\"bt_u_fwd.jpg\");\r\n"
                    "  var _PRELOADRANGE = " +
                    n + ";\r\n";
  std::string markup;
  for (auto l : kMarkup) {
    markup += l;
    markup += "\r\n";
  }
  // Runs on the fixed markup alone, before it is joined to the script, so picture names and
  // addresses are not searched. With base "/cms/", "@Skin/Default/img_tool1.jpg" becomes
  // "/cms/Skin/Default/img_tool1.jpg".
  replaceAll(markup, "\"@Skin/", "\"" + base + "Skin/");
  return out + markup;
}

std::string PicturePages::prevNext(const Variant& nowId, const Variant& tid, const Variant& type) {
  return MediaPages(r_).prevNext(MediaPages::pictures(), nowId, tid, type);
}

// Works on its own copy of the template, so a caller can fill the same text again with another
// block. The steps run in order on one text: a label inside the block or the introduction is
// therefore filled too when its step comes later, and moving a step changes that.
std::string PicturePages::contentLabels(db::Recordset& rs, std::string t, const std::string& block) {
  std::string site = r_.siteDomain();
  // Each label has its own ignoreErrors call, so that an error in one column or lookup does not
  // stop the labels after it.
  auto step = [&](auto&& f) { ignoreErrors(f); };
  step([&] {
    // The page label wins when a template holds both: it gets the block and the player label is
    // emptied, so the pictures appear under one kind of label.
    if (has(t, "{$GetPictureByPage}")) {
      replaceAll(t, "{$GetPictureByPage}", block);
      replaceAll(t, "{$GetPictureByPlayer}", "");
    } else {
      replaceAll(t, "{$GetPictureByPlayer}", block);
      replaceAll(t, "{$GetPictureByPage}", "");
    }
  });
  step([&] { replaceAll(t, "{$GetPictureIntro}", rs.field("PictureContent").str()); });
  step([&] { replaceAll(t, "{$GetPictureTitle}", text::htmlEncode(rs.field("Title").str())); });
  step([&] {
    // Trimming serves the empty test only: an author of blanks gets the default name, while any
    // other is written with the spaces it was stored with.
    std::string author = trimmedText(rs.field("Author"));
    replaceAll(t, "{$GetPictureAuthor}", author.empty() ? "佚名" : text::htmlEncode(rs.field("Author").text()));
  });
  step([&] { replaceAll(t, "{$GetPictureInput}", text::htmlEncode(rs.field("PictureInput").text())); });
  step([&] {
    // Leaves before the column is read and GetOrigin is called when the template has no such
    // label.
    if (!has(t, "{$GetPictureOrigin}")) return;
    std::string origin = trimmedText(rs.field("Origin"));
    replaceAll(t, "{$GetPictureOrigin}",
               origin.empty() ? "本站原创" : call(r_.labelFunctions(), "GetOrigin", rs.field("Origin")).text());
  });
  step([&] {
    if (!has(t, "{$GetPictureProperty}")) return;
    struct Mark {
      const char* column;
      const char* html;
    };
    // The table's order is the order of the marks on the page, whatever the order of the columns
    // in the row.
    static constexpr Mark kMarks[] = {
        {"Recommend", "<span title=\"推荐图片\" style=\"cursor:default\"><font color=\"green\">荐</font></span>&nbsp;&nbsp;"},
        {"Popular", "<span title=\"热门图片\" style=\"cursor:default\"><font color=\"red\">热</font></span>&nbsp;&nbsp;"},
        {"Strip", "<span title=\"今日头条\" style=\"cursor:default\"><font color=\"#0000ff\">头</font></span>&nbsp;&nbsp;"},
        {"Rolls", "<span title=\"滚动图片\" style=\"cursor:default\"><font color=\"#F709F7\">滚</font></span>&nbsp;&nbsp;"},
        {"Slide", "<span title=\"幻灯片图片\" style=\"cursor:default\"><font color=\"black\">幻</font></span>&nbsp;"},
    };
    std::string marks;
    for (const auto& m : kMarks)
      if (rs.field(m.column).text() == "1") marks += m.html;
    // The rank is written even when no mark is set. With Recommend and Slide at "1", the label
    // becomes those two marks, three spaces and the encoded rank.
    replaceAll(t, "{$GetPictureProperty}", marks + "   " + text::htmlEncode(rs.field("Rank").text()));
  });
  step([&] { MediaPages(r_).hitCounters(MediaPages::pictures(), t, rs); });
  step([&] {
    if (has(t, "{$GetPictureDate}"))
      replaceAll(t, "{$GetPictureDate}", call(r_.labelFunctions(), "DateFormat", rs.field("AddDate"), "6").text());
  });
  step([&] { MediaPages(r_).commentLabels(MediaPages::pictures(), t, rs); });
  // A neighbour is looked up only if its label is present. RefreshPictureContent tests the same
  // two labels for its hash, so a change to these conditions belongs in both places.
  step([&] {
    if (has(t, "{$GetPrevPicture}"))
      replaceAll(t, "{$GetPrevPicture}", prevNext(rs.field("ID"), rs.field("Tid"), Variant("Prev")));
  });
  step([&] {
    if (has(t, "{$GetNextPicture}"))
      replaceAll(t, "{$GetNextPicture}", prevNext(rs.field("ID"), rs.field("Tid"), Variant("Next")));
  });
  return t;
}

// Hands MediaPages two callbacks: one hashes what the page shows of its neighbours, the other
// builds and writes the files. The result is in the files, and the returned Variant is empty.
Variant PicturePages::RefreshPictureContent(Args a) {
  db::Recordset& rs = Refresh::rowOf(a[0]);
  MediaPages media(r_);
  // Mixes in the same link text that contentLabels would insert, so a renamed or moved neighbour
  // changes the hash. A template without these labels gets its seed back unchanged and costs no
  // lookup.
  auto shown = [&](const MediaPages::Page& page, uint64_t seed) {
    // The neighbours' titles and addresses, where the page shows them.
    for (const char* which : {"Prev", "Next"})
      if (has(page.text, std::string("{$Get") + which + "Picture}"))
        seed = publishedpages::mix(seed, prevNext(rs.field("ID"), rs.field("Tid"), Variant(which)));
    return seed;
  };
  media.build(MediaPages::pictures(), rs, shown, [&](MediaPages::Page& page) {
    std::string fname = trimmedText(rs.field("Fname"));
    size_t dot = fname.rfind('.');
    // The extension keeps its dot and starts at the last one: "a.b.html" gives base "a.b" and ext
    // ".html". Without a dot, ext is empty and base is the whole name. ext must be declared first,
    // as base is cut by its length.
    std::string ext = dot == std::string::npos ? "" : fname.substr(dot), base = fname.substr(0, fname.size() - ext.size());
    std::string folder = r_.folderPath(trimmedText(rs.field("Tid")));
    auto pics = pictures(rs.field("PicUrls").text());
    // The labels are filled afresh for each file, because each has its own block. replaceRA runs
    // after that, so it also sees the addresses the labels brought in; the published() text is put
    // in front afterwards and is not passed through it.
    auto write = [&](const std::string& name, const std::string& block) {
      std::string y = contentLabels(rs, media.withRelated(MediaPages::pictures(), page.text), block);
      media.write(page, name, r_.published() + r_.replaceRA(y, page.folderDomain));
    };
    if (!page.paged) {
      write(fname, player(pics, r_.config("InstallDir")));
      return;
    }
    size_t n = pics.size();
    // The first page keeps the stored name, so links to the group open picture 1. For "12.html"
    // the files are 12.html, 12_2.html, 12_3.html and so on.
    auto fileOf = [&](size_t k) { return k == 1 ? fname : base + "_" + std::to_string(k) + ext; };
    // A quoted attribute: the folder's address is a stored value.
    auto addressOf = [&](size_t k) { return "\"" + text::addressEncode(folder + fileOf(k)) + "\""; };
    // k counts from 1, matching the file names and the numbers shown, so the picture is pics[k -
    // 1]. The file named fname is written first.
    for (size_t k = 1; k <= n; ++k) {
      std::string bar;
      // A group of one picture gets no bar, as there is nothing to move to.
      if (n > 1) {
        bar = "<p><div align=center>";
        if (k > 1) bar += "<a href=" + addressOf(k - 1) + ">上一张</a>";
        // The gap is needed only between two links, so the first and last pages leave it out.
        if (k > 1 && k < n) bar += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
        if (k < n) bar += "<a href=" + addressOf(k + 1) + ">下一张</a>";
        bar += "<br>本图片组共<font color=red> " + std::to_string(n) + " </font>张,第&nbsp;&nbsp;";
        // The current page is plain text and the others are links: on page 2 of 3, [1] and [3] are
        // links and [2] is not.
        for (size_t i = 1; i <= n; ++i) {
          bar += i == k ? "[" + std::to_string(i) + "]&nbsp;&nbsp;"
                        : "<a href=" + addressOf(i) + ">[" + std::to_string(i) + "]</a>&nbsp;&nbsp;";
          // Breaks the number row after every tenth entry, but only for more than ten pictures: 10
          // stay on one line, while 20 break after 10 and after 20.
          if (n > 10 && i % 10 == 0) bar += "<br>";
        }
        bar += "张</div></p>";
      }
      write(fileOf(k), "<div align=\"center\"><Img src=\"" + text::addressEncode(pics[k - 1].address) +
                           "\" border=\"0\"></div>" + bar);
    }
  });
  return {};
}

// Each array element is a PicUrls text that may itself hold several pictures; all are joined in
// order into one player. An argument that is not an array gives a player with a count of 0.
Variant PicturePages::GetPicturePlayer(Args a) {
  std::vector<Picture> pics;
  if (a[0].isArray()) {
    auto arr = a[0].arr();
    // ubound is inclusive, and the signed index lets an array whose ubound is below its lbound
    // pass without a turn.
    for (long i = arr->lbound(); i <= arr->ubound(); ++i) {
      auto p = pictures(arr->at(i).text());
      pics.insert(pics.end(), p.begin(), p.end());
    }
  }
  return Variant(player(pics, r_.config("InstallDir")));
}

// Takes the row, the template text and a ready picture block, in that order, and returns the
// filled text without writing a file.
Variant PicturePages::ReplacePictureContent(Args a) {
  return Variant(contentLabels(Refresh::rowOf(a[0]), a[1].text(), a[2].text()));
}

Variant PicturePages::ReplacePrevNextPicture(Args a) { return Variant(prevNext(a[0], a[1], a[2])); }

}  // namespace qw::common
