/*
 * Writes the trail of links above a generated page and the table of folder links used for
 * navigation. GetLocation picks the page kind from the generation context, packs start text, mark,
 * open type and CSS into a list, adds a fifth value where the kind needs one, and calls the member
 * for that kind. Those members begin with the home link and append marks, links and a closing
 * text; content and folder pages put the folder chain in between. They read the list by position,
 * so its order is a contract between GetLocation and all of them.
 */
#include "common/labelfunctions/Location.h"

#include <vector>

#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/services/SiteCache.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kCrLf = LabelValues::kCrLf;

// Lends the vector's elements to fn as references. The pointers hold for this one call, so fn must
// return a finished value and v must not grow while it runs.
Variant args(std::vector<Variant>& v, auto&& fn) {
  std::vector<Variant*> refs;
  for (auto& x : v) refs.push_back(&x);
  return fn(Args(refs));
}

}  // namespace

std::string Location::mark(const Variant& type, const Variant& nav) {
  std::string n = nav.text();
  // An empty mark gives the default whatever the type says.
  if (n.empty()) return " >> ";
  // Type "0" means the mark is text to print as it stands; any other type takes it as the path of
  // an image.
  if (type.text() == "0") return n;
  return "<img src=\"" + text::addressEncode(LabelValues::sitePathAddress(r_.siteDomain(), n)) +
         "\" border=\"0\" align=\"absmiddle\">";
}

// The start text is not escaped, because GetLocation may already have wrapped it in strong tags.
std::string Location::home(std::string_view startTag, std::string_view openType, std::string_view css) {
  return std::string(startTag) + "<a " + Formatting::css(css) + " href=\"" + text::addressEncode(r_.siteDomain()) + "\"" +
         RefreshFunction::openTypeAttr(Variant(std::string(openType))) + ">" + text::htmlEncode(r_.config("WebName")) +
         "</a>";
}

std::string Location::folderChain(std::string_view mark, std::string_view openType, std::string_view css,
                                  const std::string& folderId) {
  auto rows = sitecache::folders(r_.context(), r_.db());
  const sitecache::FolderRow* row = rows->find(folderId);
  // An unknown or deleted folder, or one whose deletion flag is null, gives an empty chain; the
  // breadcrumb then runs from the home link straight to its closing text.
  if (!row || row->delTF.isNull() || row->delTF.dbl() != 0) return "";
  std::string ts = row->ts, out;
  std::string target = RefreshFunction::openTypeAttr(Variant(std::string(openType)));
  FolderAddresses folders(r_);
  size_t start = 0;
  // Each id in the list ends with a comma, so "1,11," links folder 1 and then folder 11. Text
  // behind the last comma would be ignored.
  for (size_t comma; (comma = ts.find(',', start)) != std::string::npos; start = comma + 1) {
    std::string id = ts.substr(start, comma - start);
    auto f = folders.find(id);
    out += std::string(mark) + "<a " + Formatting::css(css) + " href=\"" +
           text::addressEncode(f ? folders.address(*f, true) : "") + "\"" + target + ">" +
           text::htmlEncode(f ? f->name : "") + "</a>";
  }
  return out;
}

std::string Location::specialHome(std::string_view openType) {
  // The special-topic home is written under the site's index file name.
  return "<a href=\"" + text::addressEncode(r_.siteDomain() + FolderAddresses(r_).specialDir() + r_.config("FsoIndex")) +
         "\"" + RefreshFunction::openTypeAttr(Variant(std::string(openType))) + ">专题首页</a>";
}

Variant Location::GetLocation(Args a) {
  std::string start = a[1].text();
  // A start flag that is no Boolean raises an error here, before any markup is built. The strong
  // tag is closed at once, so the links that follow keep their normal weight.
  if (LabelValues::flag(a[0])) start = "<strong>" + start + "</strong>";
  std::string m = mark(a[2], a[3]);
  GenerationContext g(r_.context());
  std::string kind = text::toUpper(g.text(gen::kRefreshType));
  // Positions 0 to 3 are the same for every kind; position 4 is filled by the helper below or
  // stays absent.
  std::vector<Variant> v = {Variant(start), Variant(m), a[4], a[5]};
  // Appends one context value as position 4. It must run at most once per call, since a second
  // value would land at position 5, where no member looks.
  auto with = [&](std::string_view key) {
    v.push_back(g.value(key));
    return &v;
  };
  if (kind == "INDEX") return args(v, [&](Args x) { return GetIndexLocation(x); });
  if (kind == "LINKINDEX") return args(v, [&](Args x) { return GetLinkIndexLocation(x); });
  if (kind == "SPECIALINDEX") return args(v, [&](Args x) { return GetSpecialIndexLocation(x); });
  if (kind == "CHANNELSPECIAL")
    return args(*with(gen::kRefreshFolderName), [&](Args x) { return GetSpecialTotalLocation(x); });
  if (kind == "SPECIAL") return args(*with(gen::kRefreshFolderID), [&](Args x) { return GetSpecialLocation(x); });
  // The kinds from here on all need the folder id. The special-topic kinds have returned by now,
  // so their own fifth value is not followed by another.
  with(gen::kRefreshFolderID);
  if (kind == "ARTICLECONTENT") return args(v, [&](Args x) { return GetArticleContentLocation(x); });
  if (kind == "PICTURECONTENT") return args(v, [&](Args x) { return GetPictureContentLocation(x); });
  if (kind == "DOWNLOADCONTENT") return args(v, [&](Args x) { return GetDownLoadContentLocation(x); });
  if (kind == "ARTICLEFOLDER" || kind == "PICTUREFOLDER" || kind == "DOWNLOADFOLDER")
    return args(v, [&](Args x) { return GetFolderLocation(x); });
  // An unknown page kind gives an empty breadcrumb, not an error.
  return Variant("");
}

Variant Location::GetIndexLocation(Args a) {
  return Variant(home(a[0].text(), a[2].text(), a[3].text()) + a[1].text() + "网站首页");
}
Variant Location::GetLinkIndexLocation(Args a) {
  return Variant(home(a[0].text(), a[2].text(), a[3].text()) + a[1].text() + "友情链接");
}
Variant Location::GetSpecialIndexLocation(Args a) {
  return Variant(home(a[0].text(), a[2].text(), a[3].text()) + a[1].text() + "专题首页");
}
Variant Location::GetSpecialTotalLocation(Args a) {
  std::string m = a[1].text();
  return Variant(home(a[0].text(), a[2].text(), a[3].text()) + m + specialHome(a[2].text()) + m +
                 text::htmlEncode(a[4].text()) + "专题汇总");
}
Variant Location::GetSpecialLocation(Args a) {
  std::string m = a[1].text(), summary;
  FolderAddresses folders(r_);
  // The summary link carries its own trailing mark, so when the folder isn't found both vanish
  // together and no doubled mark is left in the trail.
  if (auto f = folders.find(a[4].text()))
    summary = "<a " + Formatting::css(a[3].text()) + " href=\"" +
              text::addressEncode(r_.siteDomain() + folders.specialDir() + f->folder + f->fsoIndex) + "\"" +
              RefreshFunction::openTypeAttr(a[2]) + ">" + text::htmlEncode(trimmedText(Variant(f->name))) +
              "专题汇总</a>" + m;
  return Variant(home(a[0].text(), a[2].text(), a[3].text()) + m + specialHome(a[2].text()) + m + summary + "浏览专题");
}
// Shared by the three content pages, which differ only in the closing text they pass.
Variant Location::GetContentLocation(Args a, std::string_view closing) {
  std::string m = a[1].text();
  return Variant(home(a[0].text(), a[2].text(), a[3].text()) + folderChain(m, a[2].text(), a[3].text(), a[4].text()) +
                 m + std::string(closing));
}
Variant Location::GetArticleContentLocation(Args a) { return GetContentLocation(a, "正文"); }
Variant Location::GetPictureContentLocation(Args a) { return GetContentLocation(a, "图片信息"); }
Variant Location::GetDownLoadContentLocation(Args a) { return GetContentLocation(a, "下载信息"); }
Variant Location::GetFolderLocation(Args a) {
  std::string m = a[1].text();
  std::string out =
      home(a[0].text(), a[2].text(), a[3].text()) + folderChain(m, a[2].text(), a[3].text(), a[4].text());
  Variant channelHome = GenerationContext(r_.context()).value(gen::kRefreshChannelHomeFlag);
  // A context without this value counts as no channel home; empty and null are ruled out before
  // the Boolean conversion is tried.
  if (!channelHome.isEmpty() && !channelHome.isNull() && channelHome.boolean()) out += m + "首页";
  return Variant(out);
}
// Expects the finished mark in position 0, not the type and mark pair that GetLocationNav takes;
// open type, CSS and folder id follow.
Variant Location::GetFolderNaviStr(Args a) {
  return Variant(folderChain(a[0].text(), a[1].text(), a[2].text(), a[3].text()));
}
Variant Location::GetSubFolderName(Args a) {
  auto rs = r_.db().query("SELECT FolderName FROM QW_Class WHERE ID = ?", {Variant(a[0].text())});
  // An id without a row gives an empty name.
  return Variant(rs->eof() ? std::string() : rs->field(size_t{0}).text());
}
Variant Location::GetLocationNav(Args a) { return Variant(mark(a[0], a[1])); }

// ChannelID, TypeFlag, NavType, Nav, SplitPic, ColNumber, OpenType, TitleCss.
Variant Location::GetArticleNavigation(Args a) {
  double channel = a[0].dbl();
  std::string sql = "SELECT ID FROM QW_Class WHERE DelTF = 0";
  std::vector<Variant> params;
  // Channel 0 lists the flagged top folders of every channel. Otherwise type 0 lists those of the
  // given channel, type 1 the folders directly below the one being generated, and any other type
  // gives nothing.
  if (channel == 0) {
    sql += " AND TN = '0' AND TopFlag = 1";
  } else {
    double type = a[1].dbl();
    params.emplace_back(channel);
    if (type == 0) {
      sql += " AND TN = '0' AND TopFlag = 1 AND ChannelID = ?";
    } else if (type == 1) {
      sql += " AND TN = ? AND ChannelID = ?";
      // Placeholders are filled by position and the parent comes first in the SQL, so its value
      // goes in front of the channel added earlier.
      params.insert(params.begin(), GenerationContext(r_.context()).value(gen::kRefreshFolderID));
    } else {
      return Variant("");
    }
  }
  auto rs = r_.db().query(sql + " ORDER BY FolderOrder", params);
  if (rs->eof()) return Variant("");
  std::vector<std::string> ids;
  for (; !rs->eof(); rs->moveNext()) ids.push_back(rs->field(size_t{0}).text());
  Formatting fmt(r_);
  FolderAddresses folders(r_);
  long columns = LabelValues::columns(a[5]);
  std::string navi = fmt.navi(a[2], a[3]), target = RefreshFunction::openTypeAttr(a[6]), css = a[7].text();
  std::string split = fmt.splitPic(a[4], columns);
  std::string out = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">";
  out += kCrLf;
  // The index advances in the inner loop alone. That ends because columns is at least 1; 5 folders
  // in 2 columns make rows of 2, 2 and 1.
  for (size_t i = 0; i < ids.size();) {
    out += "<tr><td height=\"22\">";
    out += kCrLf;
    for (long c = 0; c < columns && i < ids.size(); ++c, ++i) {
      out += navi + folders.nameAndLink(ids[i], target, css);
      out += kCrLf;
    }
    out += "</td></tr>";
    out += kCrLf;
    // The separator follows every row, the last one included.
    out += split;
    out += kCrLf;
  }
  out += "</table>";
  out += kCrLf;
  return Variant(out);
}

}  // namespace qw::common
