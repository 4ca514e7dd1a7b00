/*
 * Answers lookups from one RequestData held by shared pointer. Script calls enter through the
 * member table: with one argument a getter looks up a single name, otherwise it returns a
 * FieldCollection over the whole list. Server variables are computed by name in serverVariable(),
 * and the list used for enumerating them is built from that same method, then kept.
 */
#include "host/page/Request.h"

#include "host/page/FieldCollection.h"
#include "host/page/NamedValues.h"
#include "host/text/AsciiText.h"

namespace qw {

namespace {

// "X-Forwarded-For" under "X_FORWARDED_FOR".
bool headerMatches(std::string_view header, std::string_view varSuffix) {
  // Equal lengths let the loop index both strings with one counter.
  if (header.size() != varSuffix.size()) return false;
  for (size_t i = 0; i < header.size(); ++i) {
    char h = header[i] == '-' ? '_' : header[i];
    if (std::toupper(static_cast<unsigned char>(h)) != std::toupper(static_cast<unsigned char>(varSuffix[i])))
      return false;
  }
  return true;
}

std::string headerVarName(std::string_view header) {
  std::string n = "HTTP_";
  for (char c : header) n += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// Each name here must have a branch in serverVariable() that returns a value: serverVariableList()
// dereferences the result without testing it.
const char* const kFixedVars[] = {"APPL_MD_PATH", "APPL_PHYSICAL_PATH", "CONTENT_LENGTH", "CONTENT_TYPE",
                                  "HTTPS", "PATH_INFO", "PATH_TRANSLATED", "QUERY_STRING",
                                  "REMOTE_ADDR", "REMOTE_HOST", "REQUEST_METHOD", "SCRIPT_NAME",
                                  "SERVER_NAME", "SERVER_PORT", "SERVER_PROTOCOL", "SERVER_SOFTWARE",
                                  "URL"};

}  // namespace

Request::Request(RequestData data) : data_(std::make_shared<RequestData>(std::move(data))) {}

const MemberTable& Request::members() const {
  using M = Members<Request>;
  static const MemberTable t{
      M::get("", &Request::Default, 1, AllByVal),
      M::get("Item", &Request::Default, 1, AllByVal),
      M::get("QueryString", &Request::GetQueryString, -1, AllByVal),
      M::get("Form", &Request::GetForm, -1, AllByVal),
      M::get("ServerVariables", &Request::GetServerVariables, -1, AllByVal),
      M::get("Cookies", &Request::GetCookies, -1, AllByVal),
      M::get("TotalBytes", &Request::GetTotalBytes),
  };
  return t;
}

// When a header occurs more than once, the first one stored wins.
std::optional<std::string> Request::header(std::string_view name) const {
  for (const auto& [k, v] : data_->headers)
    if (text::equalsNoCase(k, name)) return v;
  return std::nullopt;
}

std::optional<std::string> Request::serverVariable(std::string_view name) const {
  const RequestData& d = *data_;
  // The length test leaves a bare "HTTP_" to the fixed names below, where it matches none and
  // gives nullopt. "HTTPS" lacks the underscore, so it also reaches its own branch.
  if (name.size() > 5 && text::startsWithNoCase(name, "HTTP_")) {
    for (const auto& [k, v] : d.headers)
      if (headerMatches(k, name.substr(5))) return v;
    return std::nullopt;
  }
  auto is = [&](const char* n) { return text::equalsNoCase(name, n); };
  if (is("SCRIPT_NAME") || is("URL") || is("PATH_INFO")) return d.path;
  if (is("QUERY_STRING")) return d.rawQuery;
  if (is("REQUEST_METHOD")) return d.method;
  if (is("REMOTE_ADDR") || is("REMOTE_HOST")) return d.remoteAddr;
  if (is("SERVER_NAME")) return d.serverName;
  if (is("SERVER_PORT")) return d.serverPort;
  if (is("SERVER_PROTOCOL")) return d.protocol;
  if (is("SERVER_SOFTWARE")) return std::string("qwcms");
  if (is("HTTPS")) return std::string(d.https ? "on" : "off");
  if (is("APPL_MD_PATH")) return "/LM/W3SVC/1/Root" + d.appVirtualPath;
  if (is("APPL_PHYSICAL_PATH")) {
    std::string p = d.appPhysicalPath;
    // Adds the closing slash only when missing: "/srv/site" and "/srv/site/" both give
    // "/srv/site/".
    if (p.empty() || p.back() != '/') p += '/';
    return p;
  }
  if (is("PATH_TRANSLATED")) {
    // Trailing slashes go because the request path brings its own leading one: "/srv/site/" with
    // "/a.asp" gives "/srv/site/a.asp".
    std::string p = d.appPhysicalPath;
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p + d.path;
  }
  // A missing header still yields a value here, "" or "0" for the length, which the enumeration
  // depends on.
  if (is("CONTENT_TYPE")) return header("Content-Type").value_or("");
  if (is("CONTENT_LENGTH")) return header("Content-Length").value_or("0");
  return std::nullopt;
}

Variant Request::ServerVariables(std::string_view name) const {
  auto v = serverVariable(name);
  return v ? Variant(std::move(*v)) : Variant();
}

// A name present in both query and form gives the query's value; the form is read only when the
// query's answer is Empty.
Variant Request::item(std::string_view name) const {
  Variant v = data_->query.get(name);
  if (!v.isEmpty()) return v;
  v = data_->form.get(name);
  if (!v.isEmpty()) return v;
  return ServerVariables(name);
}

// Fixed names come first, then the headers in stored order. The list is filled completely before
// it is stored in serverVars_, and later calls return it unchanged.
const FieldList& Request::serverVariableList() const {
  if (!serverVars_) {
    auto list = std::make_shared<FieldList>();
    for (const char* n : kFixedVars) list->add(n, *serverVariable(n));
    for (const auto& [k, v] : data_->headers) list->add(headerVarName(k), v);
    serverVars_ = std::move(list);
  }
  return *serverVars_;
}

Variant Request::Default(Args a) { return item(a[0].str()); }

Variant Request::GetQueryString(Args a) {
  if (a.size() == 1) return QueryString(a[0].str());
  // This pointer refers to the query list but shares ownership of the whole RequestData, so the
  // collection stays valid even if a script keeps it longer than this Request. GetForm does the
  // same with the form.
  std::shared_ptr<const FieldList> f(data_, &data_->query);
  return Variant(std::make_shared<FieldCollection>(f, data_->rawQuery));
}

Variant Request::GetForm(Args a) {
  if (a.size() == 1) return Form(a[0].str());
  std::shared_ptr<const FieldList> f(data_, &data_->form);
  return Variant(std::make_shared<FieldCollection>(f, data_->rawForm));
}

Variant Request::GetServerVariables(Args a) {
  if (a.size() == 1) return ServerVariables(a[0].str());
  // Called for its side effect: it fills serverVars_, which the next line shares with the
  // collection.
  serverVariableList();
  return Variant(std::make_shared<FieldCollection>(serverVars_, ""));
}

Variant Request::GetCookies(Args a) {
  // A named cookie reads as an empty string, not Empty, whatever the name; without a name, callers
  // share one permanently empty list.
  if (a.size() == 1) return Variant(std::string());
  static const auto none = std::make_shared<const FieldList>();
  return Variant(std::make_shared<FieldCollection>(none, ""));
}

Variant Request::GetTotalBytes(Args) { return Variant(static_cast<long long>(data_->totalBytes)); }

}  // namespace qw
