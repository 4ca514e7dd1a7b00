/*
 * Turns one download row into its page file. RefreshDownLoadContent hands MediaPages two
 * callbacks: one mixes into the page's signature what the page shows from outside its row, the
 * other fills the labels and writes the file. contentLabels does the filling, with addresses and
 * prevNext supplying the larger pieces, and the two Replace methods offer the same steps to script
 * callers. A label that starts to read another table needs a matching entry in the signature
 * callback, or a change there goes unnoticed.
 */
#include "common/generator/DownloadPages.h"


#include "common/generator/MediaPages.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/generator/Refresh.h"
#include "common/services/SiteCache.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CaseFold.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::replaceAll;
bool has(const std::string& s, std::string_view label) { return s.find(label) != std::string::npos; }


// An author or registration address counts when it is more than "http://".
bool isSet(const std::string& address) { return !address.empty() && text::toLower(address) != "http://"; }

// Anything not numeric counts as 0, and a fraction is cut toward zero, so 3.9 gives 3.
long whole(const Variant& v) { return IsNumeric(v) ? static_cast<long>(v.dbl()) : 0; }

}  // namespace

// FlagUrl picks the form. With "0", DownUrls is itself a list of named addresses; with any other
// value it is one path, offered once for each mirror server that is not hidden.
std::string DownloadPages::addresses(db::Recordset& rs, long perRow, bool logos, const std::string& site) {
  std::string urls = rs.field("DownUrls").text();
  if (rs.field("FlagUrl").text() == "0") {
    std::string out = "<table border=\"0\">\r\n";
    std::vector<std::pair<std::string, std::string>> entries;
    // Entries are parted by "|||" and their fields by "|": "A|/a.zip|x|||B|/b.zip" yields A with
    // /a.zip and B with /b.zip, the extra field dropped. An entry without a bar is skipped, which
    // also covers a trailing "|||". The loop ends at the break after the last entry; its condition
    // only guards an empty list.
    for (size_t start = 0; !urls.empty();) {
      size_t sep = urls.find("|||", start);
      std::string entry = urls.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
      size_t bar = entry.find('|');
      if (bar != std::string::npos) {
        std::string address = entry.substr(bar + 1);
        address = address.substr(0, address.find('|'));
        entries.emplace_back(entry.substr(0, bar), LabelValues::pictureAddress(site, Variant(address)));
      }
      if (sep == std::string::npos) break;
      start = sep + 3;
    }
    // The guard prevents an endless loop: with perRow 0 the inner loop would take nothing and i
    // would never advance. Five entries at two per row give rows of 2, 2 and 1.
    if (perRow >= 1)
      for (size_t i = 0; i < entries.size();) {
        out += "<tr>\r\n";
        for (long c = 0; c < perRow && i < entries.size(); ++c, ++i)
          out += "<td><a href=\"" + text::addressEncode(entries[i].second) + "\">" + text::htmlEncode(entries[i].first) +
                 "</a></td>\r\n";
        out += "</tr>\r\n";
      }
    return out + "</table>\r\n";
  }
  auto servers = r_.db().query("SELECT ServerName, ServerUrl, ServerLogo FROM QW_DownServer WHERE Hidden = 0 ORDER BY ID");
  if (servers->eof()) return "<li>暂不提供镜像下载";
  std::string out = "<table  border=\"0\">\r\n";
  // Needs the same guard, since the recordset moves on only inside the inner loop.
  while (perRow >= 1 && !servers->eof()) {
    out += "<tr>\r\n";
    for (long c = 0; c < perRow && !servers->eof(); ++c, servers->moveNext()) {
      // The server address and the path are joined as they stand, so the slash between them has to
      // come from one of the two.
      std::string name = servers->field(size_t{0}).text(), href = servers->field(1).text() + urls;
      std::string logo = servers->field(2).text();
      logo = LabelValues::pictureAddress(site, Variant(logo));
      out += "<td><a href=\"" + text::addressEncode(href) + "\">" +
             (logos ? "<img src=\"" + text::addressEncode(logo) + "\" border=\"0\" title=\"" + text::attrEncode(name) + "\">"
                    : text::htmlEncode(name)) +
             "</a></td>\r\n";
    }
    out += "</tr>";
  }
  return out + "</table>\r\n";
}

// Both the page labels and the signature go through here, so the signature follows exactly the
// link the page shows.
std::string DownloadPages::prevNext(const Variant& nowId, const Variant& tid, const Variant& type) {
  return MediaPages(r_).prevNext(MediaPages::downloads(), nowId, tid, type);
}

// The labels are replaced one after another in the same text, so the order matters: text put in by
// one step is searched again by the later ones.
std::string DownloadPages::contentLabels(db::Recordset& rs, std::string t) {
  std::string site = r_.siteDomain();
  long width = 0, height = 0, perRow = 1;
  bool logos = false;
  // If the parameters cannot be read or have no row, the defaults above stay: one address per row,
  // no logos, no picture size. A parameter row without a given column yields 0 for it instead.
  ignoreErrors([&] {
    auto p = sitecache::downloadParameters(r_.context(), r_.db());
    if (!p->found) return;
    auto value = [&p](std::string_view name) {
      const Variant* v = p->field(name);
      return v ? whole(*v) : 0L;
    };
    width = value("Width");
    height = value("Height");
    perRow = value("DownShowNum");
    logos = value("ShowServerFlag") != 0;
  });
  // The value is computed only when its label is present, so a template pays for no query it does
  // not show. An error in computing it comes before the replacement, so that label stays in the
  // text and the other steps still run.
  auto step = [&](std::string_view label, auto&& value) {
    if (!has(t, label)) return;
    ignoreErrors([&] { replaceAll(t, label, value()); });
  };
  // The returned function outlives this call, so the column name is captured by value; the
  // recordset is the caller's and is captured by reference.
  auto textOf = [&](const char* column) { return [&rs, column] { return text::htmlEncode(rs.field(column).str()); }; };
  step("{$GetDownTitle}", [&] {
    return text::htmlEncode(rs.field("Title").text()) + " " + text::htmlEncode(rs.field("DownVersion").text());
  });
  step("{$GetDownSystem}", textOf("DownPT"));
  step("{$GetDownAuthor}", textOf("Author"));
  step("{$GetDownSize}", textOf("DownSize"));
  step("{$GetDownType}", textOf("DownLB"));
  step("{$GetDownLanguage}", textOf("DownYY"));
  step("{$GetDownPower}", textOf("DownSQ"));
  step("{$GetDownStar}", textOf("Rank"));
  step("{$GetDownDecPass}", textOf("JYMM"));
  step("{$GetDownIntro}", [&] { return rs.field("DownContent").str(); });
  step("{$GetDownAddress}", [&] { return addresses(rs, perRow, logos, site); });
  // Read once because two labels use each address. This happens outside step(), so an error here
  // is not swallowed.
  std::string ysdz = rs.field("YSDZ").text(), zcdz = rs.field("ZCDZ").text();
  step("{$GetDownLink}", [&] {
    std::string out;
    if (isSet(ysdz))
      out += "<a href=\"" + text::addressEncode(ysdz) + "\" target=\"_blank\"><u>作者或开发商主页</u></a>";
    if (isSet(zcdz))
      out += "&nbsp;&nbsp;<a href=\"" + text::addressEncode(zcdz) + "\" target=\"_blank\"><u>注册地址</u></a>";
    return out;
  });
  auto link = [](const std::string& a) {
    return isSet(a) ? "<a href=\"" + text::addressEncode(a) + "\" target=\"_blank\">" + text::htmlEncode(a) + "</a>"
                    : std::string("无");
  };
  step("{$GetDownYSDZ}", [&] { return link(ysdz); });
  step("{$GetDownZCDZ}", [&] { return link(zcdz); });
  step("{$GetDownInput}", textOf("DownInput"));
  // Without a picture the placeholder under the install directory is shown. A width or height of 0
  // leaves its attribute out, and the browser then uses the picture's own size.
  step("{$GetDownPhoto}", [&] {
    std::string photo = rs.field("BigPhoto").text();
    if (photo.empty()) return "<div align=\"center\"><Img src=\"" +
                         text::addressEncode(r_.config("InstallDir") + "Skin/Default/nopic.gif") +
                         "\" border=\"0\"></div>";
    return "<div align=\"center\"><img src=\"" + text::addressEncode(photo) + "\" " +
           (width ? " width=\"" + std::to_string(width) + "\"" : "") +
           (height ? " height=\"" + std::to_string(height) + "\"" : "") + " border=\"0\"></div>";
  });
  step("{$GetDownProperty}", [&] {
    std::string out;
    if (rs.field("Recommend").text() == "1")
      out += "<span title=\"推荐\" style=\"cursor:default\"><font color=\"green\">荐</font></span>&nbsp;&nbsp;";
    if (rs.field("Popular").text() == "1")
      out += "<span title=\"热门\" style=\"cursor:default\"><font color=\"red\">热</font></span>&nbsp;&nbsp;";
    return out;
  });
  // This call edits the text in place instead of returning one value, so it cannot go through
  // step() and needs its own error guard.
  ignoreErrors([&] { MediaPages(r_).hitCounters(MediaPages::downloads(), t, rs); });
  step("{$GetDownDate}", [&] { return call(r_.labelFunctions(), "DateFormat", rs.field("AddDate"), "6").text(); });
  ignoreErrors([&] { MediaPages(r_).commentLabels(MediaPages::downloads(), t, rs); });
  step("{$GetPrevDown}", [&] { return prevNext(rs.field("ID"), rs.field("Tid"), Variant("Prev")); });
  step("{$GetNextDown}", [&] { return prevNext(rs.field("ID"), rs.field("Tid"), Variant("Next")); });
  return t;
}

Variant DownloadPages::RefreshDownLoadContent(Args a) {
  db::Recordset& rs = Refresh::rowOf(a[0]);
  MediaPages media(r_);
  // Only what the page's labels show is mixed in, so a change to, say, the mirrors leaves the
  // signature of a page without the address label alone.
  auto shown = [&](const MediaPages::Page& page, uint64_t seed) {
    using publishedpages::mix;
    // The neighbours' titles and addresses, where the page shows them.
    for (const char* which : {"Prev", "Next"})
      if (has(page.text, std::string("{$Get") + which + "Down}"))
        seed = mix(seed, prevNext(rs.field("ID"), rs.field("Tid"), Variant(which)));
    // The channel's parameters and mirror servers, which the page's
    // picture and addresses follow (the mirrors hashed once while their
    // stamp stays).
    if (has(page.text, "{$GetDownPhoto}") || has(page.text, "{$GetDownAddress}")) {
      // The fixed text stands for a missing row, so adding the parameters later changes the
      // signature.
      auto params = sitecache::downloadParameters(r_.context(), r_.db());
      seed = params->found ? publishedpages::mixRow(seed, params->fields) : mix(seed, "no parameters");
    }
    // Mirrors count only when FlagUrl is not "0", the same test by which addresses() decides to
    // read their table.
    if (has(page.text, "{$GetDownAddress}") && rs.field("FlagUrl").text() != "0")
      seed = mix(seed, sitecache::keptText(r_.context(), r_.db(), {"QW_DownServer"}, "download-servers-shown",
                                           [&](bool&) {
                                             // Each row is mixed into the hash of those before it,
                                             // so the fixed ID order is needed for a stable
                                             // result. Hidden servers are included, so hiding or
                                             // showing one changes the hash.
                                             uint64_t h = 0;
                                             for (auto servers = r_.db().query("SELECT * FROM QW_DownServer ORDER BY ID");
                                                  !servers->eof(); servers->moveNext())
                                               h = publishedpages::mixRow(h, *servers);
                                             return std::to_string(h);
                                           }));
    return seed;
  };
  // Order of the work: the related list first, then the row's labels, then the address replacement
  // over the finished text. The generator comment is put in front last, so none of these steps
  // touches it.
  media.build(MediaPages::downloads(), rs, shown, [&](MediaPages::Page& page) {
    std::string y = contentLabels(rs, media.withRelated(MediaPages::downloads(), page.text));
    media.write(page, trimmedText(rs.field("Fname")), r_.published() + r_.replaceRA(y, page.folderDomain));
  });
  return {};
}

Variant DownloadPages::ReplaceDownLoadContent(Args a) { return Variant(contentLabels(Refresh::rowOf(a[0]), a[1].text())); }

Variant DownloadPages::ReplacePrevNextDown(Args a) { return Variant(prevNext(a[0], a[1], a[2])); }

}  // namespace qw::common
