#include "common/services/RemoteContent.h"

#include <cctype>
#include <map>
#include <set>

#include "common/services/SiteConfig.h"
#include "common/services/TextTools.h"
#include "host/com/Registry.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Server.h"
#include "host/regex/RegExp.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Absolute addresses of images on a named host, the longest run winning.
constexpr const char* kRemoteImage =
    R"(((http|https|ftp|rtsp|mms):(\/\/|\\\\){1}((\w)+[.]){1,}(net|com|cn|org|cc|tv|[0-9]{1,3})(\S*\/)((\S)+[.]{1}(gif|jpg|png|bmp))))";

// The image components the probes know, by thumbnail component number less one.
constexpr const char* kImageComponents[] = {"Persits.Jpeg", "wsImage.Resize", "SoftArtisans.ImageGen",
                                            "CreatePreviewImage.cGvbox"};

// The HTTP client and the byte stream need no page context. They are made
// straight from the registry, not adopted by the request, so that a fetched
// body is released as soon as it is written instead of at the request's end.
Variant makeUnadopted(std::string_view progId) { return Variant(com::Registry::instance().create(progId)); }

bool endsWithSeparator(const std::string& s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

// Every occurrence of a key of `to` in `s` replaced by its value, in one pass
// from the left (the longest key wins at a position), so that text already
// put in is never searched again.
std::string replaceKeys(const std::string& s, const std::map<std::string, std::string>& to) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const std::pair<const std::string, std::string>* hit = nullptr;
    for (const auto& kv : to)
      if (s.compare(i, kv.first.size(), kv.first) == 0 && (!hit || kv.first.size() > hit->first.size()))
        hit = &kv;
    if (hit) {
      out += hit->second;
      i += hit->first.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

bool nameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; }

// Position of `needle` (ASCII, lower case) in `s` from `from`, ignoring case.
size_t findNoCase(std::string_view s, std::string_view needle, size_t from) {
  for (size_t i = from; i + needle.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && std::tolower(static_cast<unsigned char>(s[i + k])) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// True when a tag starts at `s[i]` (a "<" followed by a name, "/", "!" or "?").
bool tagStart(std::string_view s, size_t i) {
  if (s[i] != '<' || i + 1 >= s.size()) return false;
  char next = s[i + 1];
  return std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?';
}

// The end of the tag starting at `lt`: just past its ">", quotes respected.
size_t tagEnd(std::string_view s, size_t lt) {
  char quote = 0;
  for (size_t i = lt + 1; i < s.size(); ++i) {
    char ch = s[i];
    if (quote) {
      if (ch == quote) quote = 0;
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == '>') {
      return i + 1;
    }
  }
  return s.size();
}

// The end of the markup unit starting at the tag `lt`: a comment, an
// element whose content is kept whole (a link, a script, a style sheet),
// or the tag alone.
size_t markupEnd(std::string_view s, size_t lt) {
  if (s.compare(lt, 4, "<!--") == 0) {
    size_t close = s.find("-->", lt + 4);
    return close == std::string_view::npos ? s.size() : close + 3;
  }
  size_t end = tagEnd(s, lt);
  size_t n = lt + 1;
  while (n < s.size() && nameChar(s[n])) ++n;
  std::string name;
  for (size_t i = lt + 1; i < n; ++i) name += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  if (name != "a" && name != "script" && name != "style") return end;
  std::string closing = "</" + name;
  for (size_t at = findNoCase(s, closing, end); at != std::string_view::npos;
       at = findNoCase(s, closing, at + 1)) {
    size_t after = at + closing.size();
    if (after >= s.size() || !nameChar(s[after])) return tagEnd(s, at);
  }
  // An element left open runs to the end of the text.
  return s.size();
}

void replaceIn(std::string& out, std::string_view text, std::string_view title, std::string_view link) {
  size_t i = 0;
  for (size_t at = text.find(title); at != std::string_view::npos; at = text.find(title, i)) {
    out.append(text.substr(i, at - i));
    out.append(link);
    i = at + title.size();
  }
  out.append(text.substr(i));
}

}  // namespace

std::string RemoteContent::copyName(const std::string& url) {
  Variant now = Now();
  std::string name = Year(now).text() + Month(now).text() + Day(now).text() + TextTools::randomDigits(10);
  size_t dot = url.rfind('.');
  if (dot != std::string::npos) name += url.substr(dot);
  return name;
}

Variant RemoteContent::ReplaceBeyondUrl(Args a) {
  std::string install = c_.config("InstallDir").text();
  std::string site = SiteConfig(c_).domain();
  if (endsWithSeparator(site)) site.pop_back();
  if (endsWithSeparator(install)) install.pop_back();
  std::string saveDir = a[1].text();
  if (saveDir.empty() || (saveDir[0] != '/' && saveDir[0] != '\\')) {
    saveDir.insert(0, "/");
    a[1] = Variant(saveDir);
  }

  std::string content = a[0].text();
  regex::RegExp pattern(kRemoteImage, true, true);
  std::set<std::string> tried;
  std::map<std::string, std::string> copies;  // remote address -> address of the copy
  for (const regex::MatchInfo& m : pattern.matches(content)) {
    if (!tried.insert(m.value).second) continue;
    std::string name = copyName(m.value);
    if (saveRemote(install + saveDir + name, m.value)) copies[m.value] = site + saveDir + name;
  }
  if (!copies.empty()) content = replaceKeys(content, copies);
  a[0] = Variant(content);
  return Variant(content);
}

bool RemoteContent::saveRemote(const std::string& localFile, const std::string& url) {
  std::string body;
  bool answered = ignoreErrors([&] {
    Variant http = makeUnadopted("Microsoft.XMLHTTP");
    call(http, "open", "GET", url, false, "", "");
    call(http, "send");
    long status = get(http, "status").lng();
    if (status >= 200 && status < 300) body = get(http, "responseBody").str();
  });
  if (!answered || body.empty()) return false;
  return ignoreErrors([&] {
    std::string disk = c_.server().MapPath(localFile);
    Variant stream = makeUnadopted("ADODB.Stream");
    put(stream, "Type", 1);
    call(stream, "Open");
    call(stream, "Write", body);
    call(stream, "SaveToFile", disk, 2);
    call(stream, "Close");
  });
}

Variant RemoteContent::SaveBeyondFile(Args a) {
  saveRemote(a[0].text(), a[1].text());
  return {};
}

Variant RemoteContent::SendMail(Args a) {
  std::string result = "OK";
  ErrRecord err;
  bool ran = ignoreErrors(err, [&] {
    Variant mail = c_.server().CreateObject("JMail.SMTPMail");
    put(mail, "silent", true);
    put(mail, "Charset", "GB2312");
    put(mail, "ContentType", "text/html");
    put(mail, "ServerAddress", a[0].text());
    if (!a[1].text().empty() && !a[2].text().empty()) {
      put(mail, "MailServerUserName", a[1].text());
      put(mail, "MailServerPassword", a[2].text());
    }
    call(mail, "AddRecipient", a[4].text());
    put(mail, "SenderName", a[5].text());
    put(mail, "Sender", a[7].text());
    put(mail, "Priority", 1);
    put(mail, "Subject", a[3].text());
    put(mail, "Body", a[6].text());
    // A silent mail object reports a refusal by its result, not by raising.
    if (!call(mail, "Execute").boolean()) {
      result = get(mail, "ErrorMessage").text();
      if (result.empty()) result = "The mail was not sent";
    }
    call(mail, "Close");
  });
  if (!ran) result = err.description.empty() ? "The mail was not sent" : err.description;
  return Variant(result);
}

std::string RemoteContent::linkInText(std::string_view content, std::string_view title, std::string_view link) {
  if (title.empty()) return std::string(content);
  std::string out;
  size_t textFrom = 0;
  for (size_t i = content.find('<'); i != std::string_view::npos; i = content.find('<', i + 1)) {
    if (!tagStart(content, i)) continue;
    replaceIn(out, content.substr(textFrom, i - textFrom), title, link);
    size_t end = markupEnd(content, i);
    out.append(content.substr(i, end - i));
    textFrom = end;
    if (end >= content.size()) break;
    i = end - 1;
  }
  if (textFrom < content.size()) replaceIn(out, content.substr(textFrom), title, link);
  return out;
}

Variant RemoteContent::ReplaceInnerLink(Args a) {
  std::string content = a[0].text();
  auto db = SiteConfig::openSiteDb(c_);
  auto rs = db->query("SELECT Title, Url, OpenType FROM QW_InnerLink WHERE OpenTF = 1 ORDER BY ID");
  Variant refresh;
  for (; !rs->eof(); rs->moveNext()) {
    std::string title = rs->field(0).text();
    if (title.empty()) continue;
    if (refresh.isEmpty()) refresh = Variant(c_.server().CreateObject("QW_Common.RefreshFunction"));
    Variant openType = rs->field(2);
    // The word's address is a stored value: one with a script scheme links nowhere.
    std::string link = "<a href=\"" + text::addressEncode(rs->field(1).text()) + "\"" +
                       call(refresh, "GetOpenTypeStr", openType).text() + ">" + title + "</a>";
    content = linkInText(content, title, link);
  }
  a[0] = Variant(content);
  return Variant(content);
}

bool RemoteContent::installed(std::string_view progId) {
  return !progId.empty() && com::Registry::instance().creatable(progId);
}

Variant RemoteContent::IsObjInstalled(Args a) { return Variant(installed(a[0].text())); }

bool RemoteContent::expired(std::string_view progId) { return !installed(progId); }

Variant RemoteContent::IsExpired(Args a) { return Variant(expired(a[0].text())); }

Variant RemoteContent::ExpiredStr(Args a) {
  long i = a[0].lng();
  if (i < 0 || i > 3) raise(err::SubscriptOutOfRange, "Subscript out of range", "Common.ExpiredStr");
  std::string id = kImageComponents[i];
  if (!installed(id)) return Variant("×不支持");
  std::string text = " √支持";
  if (expired(id)) text += "，但已过期";
  return Variant(text);
}

}  // namespace qw::common
