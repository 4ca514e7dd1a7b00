#include "common/services/SiteConfig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cms/UploadArea.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "common/services/SiteCache.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"

namespace qw::common {

namespace {

// The list caches of the label functions' renderers.
constexpr const char* kListCaches[] = {"FolderNameAndLinkStr", "CurrTid", "CurrPath"};

// The five upload type columns, in the order TypeFlag 1 to 5 names them.
constexpr const char* kTypeColumns[] = {"AllowUpPhotoType", "AllowUpFlashType", "AllowUpMediaType",
                                        "AllowUpRealType", "AllowUpOtherType"};

// Configuration fields stored sealed (crypto::SecretBox); they are read
// back as the clear text their users need.
constexpr const char* kSealedFields[] = {"MailUserPass"};

bool isSealedField(std::string_view field) {
  for (const char* name : kSealedFields)
    if (text::equalsNoCase(field, name)) return true;
  return false;
}

// A row written before the field was sealed holds the clear text: it is
// given as stored. A sealed value that does not open (another key, or
// altered) gives "", and nothing of it is reported.
Variant openedField(const Variant& stored) {
  std::string text = stored.text();
  if (!crypto::SecretBox::isSealed(text)) return stored;
  std::string plain;
  return Variant(crypto::SecretBox::open(text, plain) ? plain : std::string());
}

// A channel number as a whole number; nullopt when it is not numeric or
// not whole (such a number matches no row).
std::optional<long> channelNumber(const Variant& channel) {
  if (!IsNumeric(channel)) return std::nullopt;
  double n = channel.dbl();
  if (n != std::floor(n) || std::fabs(n) > 2147483647.0) return std::nullopt;
  return static_cast<long>(n);
}

std::string withoutChar(std::string s, char gone) {
  std::erase(s, gone);
  return s;
}

}  // namespace

std::shared_ptr<db::Connection> SiteConfig::openSiteDb(Common& c) {
  auto conn = std::make_shared<db::Connection>();
  openSite(c, *conn);
  return conn;
}

void SiteConfig::openSite(Common& c, db::Connection& conn) {
  conn.open(c.application().get("ConnStr").text(), c.context().takeSiteLink());
}

Variant SiteConfig::configField(Common& c, std::string_view field) {
  Variant value{""};
  ignoreErrors([&] {
    auto conn = openSiteDb(c);
    auto row = sitecache::config(c.context(), *conn);
    if (const Variant* v = row->field(field); row->found && v) value = *v;
  });
  return isSealedField(field) ? openedField(value) : value;
}

Variant SiteConfig::Conn(Args) { return Variant(c_.conn()); }

Variant SiteConfig::ConnItem(Args) {
  Variant conn = c_.server().CreateObject("ADODB.Connection");
  qw::call(conn, "Open", c_.application().get("CollcetConnStr").text());
  return conn;
}

Variant SiteConfig::GetConfig(Args a) { return configField(c_, a[0].text()); }

std::string SiteConfig::domain() {
  Variant joined(configField(c_, "WebUrl").text() + configField(c_, "InstallDir").text());
  return trimmedText(joined);
}

Variant SiteConfig::GetDomain(Args) { return Variant(domain()); }

Variant SiteConfig::GetChannelDomain(Args a) {
  const char* field = equals(a[0], Variant(1))   ? "ArticleDir"
                      : equals(a[0], Variant(2)) ? "PicDir"
                      : equals(a[0], Variant(3)) ? "DownDir"
                                                 : nullptr;
  if (!field) return Variant("");
  std::string folder = trimmedText(configField(c_, field));
  std::replace(folder.begin(), folder.end(), '\\', '/');
  if (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
  return Variant(domain() + folder);
}

Variant SiteConfig::GetAutoDomain(Args) {
  const Request& req = c_.request();
  std::string out = "http://" + req.ServerVariables("SERVER_NAME").text();
  std::string port = req.ServerVariables("SERVER_PORT").text();
  if (port != "80") out += ":" + port;
  // The application's folder is what follows "Root" in its metabase path;
  // a path without "Root" is taken as an application at the site root.
  std::string md = req.ServerVariables("APPL_MD_PATH").text();
  size_t root = md.find("Root");
  if (root != std::string::npos) out += md.substr(root + 4);
  while (out.size() > 7 && out.back() == '/') out.pop_back();
  return Variant(out);
}

Variant SiteConfig::CopyRight(Args) {
  return Variant("内容管理系统 版权所有 &copy; " + Year(Now()).str());
}

std::optional<std::vector<Variant>> SiteConfig::channelColumns(const Variant& channel,
                                                               std::initializer_list<const char*> columns) {
  auto n = channelNumber(channel);
  if (!n || *n == 0) return std::nullopt;
  std::string sql = "SELECT ";
  for (const char* col : columns) sql += std::string(sql.size() > 7 ? ", " : "") + col;
  sql += " FROM QW_Channel WHERE ChannelID = ?";
  auto conn = openSiteDb(c_);
  auto rs = conn->query(sql, {Variant(*n)});
  if (rs->eof()) return std::nullopt;
  std::vector<Variant> values;
  for (size_t i = 0; i < columns.size(); ++i) values.push_back(rs->field(i));
  return values;
}

Variant SiteConfig::ReturnChannel(Args a) {
  const Variant& channel = a[0];
  if (channel.text().empty()) return Variant("");
  auto n = channelNumber(channel);
  if (!n) return Variant(" ");
  auto conn = openSiteDb(c_);
  auto rs = conn->query("SELECT ChannelName FROM QW_Channel WHERE ChannelID = ? AND ShowChannel = 1",
                        {Variant(*n)});
  return rs->eof() ? Variant(" ") : rs->field(0);
}

Variant SiteConfig::ReturnChannelAllowUpFilesTF(Args a) {
  auto row = channelColumns(a[0], {"UpFilesTF"});
  return Variant(row ? equals((*row)[0], Variant(1)) : true);
}

Variant SiteConfig::ReturnChannelUpFilesDir(Args a) {
  auto row = channelColumns(a[0], {"UpFilesDir"});
  std::string dir = row ? (*row)[0].text() : configField(c_, "UpFilesDir").text();
  return Variant(cms::UploadArea::channelFolder(dir, configField(c_, "InstallDir").text()));
}

Variant SiteConfig::ReturnChannelAllowUpFilesSize(Args a) {
  auto row = channelColumns(a[0], {"UpFilesSize"});
  return row ? (*row)[0] : configField(c_, "DefaultUpFilesSize");
}

Variant SiteConfig::ReturnChannelAllowUpFilesType(Args a) {
  auto row = channelColumns(a[0], {kTypeColumns[0], kTypeColumns[1], kTypeColumns[2], kTypeColumns[3],
                                   kTypeColumns[4]});
  if (!row) return configField(c_, "DefaultAllowUpFilesType");
  double flag = IsNumeric(a[1]) ? a[1].dbl() : 0;
  if (flag == 0) {
    std::string all;
    for (size_t i = 0; i < row->size(); ++i) all += (i ? "|" : "") + (*row)[i].text();
    return Variant(all);
  }
  if (flag != std::floor(flag) || flag < 1 || flag > 5)
    raise(err::SubscriptOutOfRange, "TypeFlag must be 0 to 5", "Common.ReturnChannelAllowUpFilesType");
  return (*row)[static_cast<size_t>(flag) - 1];
}

Variant SiteConfig::DelApplication(Args) {
  // The renderers keep these caches in the request's item store; the
  // Application values of the same names are cleared too, for pages that
  // still look there.
  for (const char* name : kListCaches) {
    c_.context().items().remove(name);
    c_.application().remove(name);
  }
  return {};
}

Variant SiteConfig::G(Args a) {
  std::string value = c_.request().item(a[0].text()).text();
  return Variant(withoutChar(withoutChar(std::move(value), '\''), '"'));
}

Variant SiteConfig::CloseConn(Args) { return {}; }

Variant SiteConfig::CloseConnItem(Args) { return {}; }

}  // namespace qw::common
