/*
 * Turns a stored snippet definition into script text and writes it to the snippet's file.
 * refreshSnippet reads the row, chooses how to build the text from JSType and the word before the
 * first comma, and passes the result to the snippet writer. wordListHtml serves both that path and
 * RefreshWordJS, which returns the script without writing a file.
 */
#include "common/generator/SnippetFiles.h"

#include <vector>

#include "cms/SnippetFile.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/CaseFold.h"

namespace qw::common {

namespace {

constexpr std::string_view kWrongCount = "标签参数溢出！";
constexpr size_t kWordSettings = 18;

std::string trimmed(std::string_view s) { return trimmedText(Variant(std::string(s))); }

std::string withoutQuotes(std::string s) {
  std::erase(s, '"');
  return s;
}

std::string singleToDouble(std::string s) {
  for (char& c : s)
    if (c == '\'') c = '"';
  return s;
}

}  // namespace

std::string SnippetFiles::wordListHtml(std::string_view jsid, std::string_view settings) {
  std::vector<std::string> fields;
  // Empty fields are kept, so "A,1,,5" gives four, and an empty text gives one, which fails the
  // count below.
  for (size_t pos = 0;;) {
    size_t comma = settings.find(',', pos);
    fields.emplace_back(settings.substr(pos, comma == std::string_view::npos ? comma : comma - pos));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  if (fields.size() != kWordSettings) return std::string(kWrongCount);
  Variant functions = r_.labelFunctions();
  std::vector<Variant> values;
  values.reserve(kWordSettings + 1);
  values.emplace_back(std::string(jsid));
  values.emplace_back(text::toUpper(fields[0]));
  for (size_t i = 1; i < fields.size(); ++i) values.emplace_back(fields[i]);
  // The pointers are taken once values is complete, because a later reallocation would leave them
  // dangling. The call gets 19 arguments: jsid, then the 18 settings with the first in upper case.
  std::vector<Variant*> refs;
  for (Variant& v : values) refs.push_back(&v);
  return singleToDouble(functions.obj()->invoke("RefreshCss", MemberKind::Method, Args(refs)).text());
}

void SnippetFiles::refreshSnippet(std::string_view jsName) {
  auto rs = r_.db().query("SELECT JSID, JSFileName, JSType, JSConfig FROM QW_JSFile WHERE JSName = ?",
                          {Variant(trimmed(jsName))});
  if (rs->eof()) return;
  std::string fileName = rs->field("JSFileName").text(), config = trimmed(rs->field("JSConfig").text());
  std::string jsid = trimmed(rs->field("JSID").text());
  bool system = trimmed(rs->field("JSType").text()) == "0";
  rs.reset();

  std::string script;  // the file's text: a picture snippet and an unknown kind leave it empty
  if (system) {
    script = cms::snippetScript(r_.changeLabelToFunction(withoutQuotes(config)));
  } else {
    // Only the first comma splits, so free HTML may hold more of them.
    size_t comma = config.find(',');
    if (comma == std::string::npos) raise(err::InvalidProcedureCall, "the snippet definition has no kind", "Refresh");
    std::string kind = config.substr(0, comma), rest = config.substr(comma + 1);
    if (kind == "GetExtJS") {
      StoredLabels labels(r_);
      // Read this from the inside out: stored labels go first, as they may bring in function
      // labels, then function labels, then site-wide ones. Quotes are turned before all this, so
      // those the labels bring in are not touched here.
      script = cms::snippetScript(
          labels.replaceGeneralLabels(r_.replaceLabelFlag(labels.replaceAllLabel(singleToDouble(rest)))));
    } else if (kind == "GetWordJS") {
      script = cms::snippetScript(wordListHtml(jsid, withoutQuotes(trimmed(rest))));
    }
  }
  // A name that fails the check skips the write without an error. A failed write raises, and then
  // the caches below are not cleared.
  if (cms::isSnippetFileName(trimmed(fileName)) && !cms::writeSnippetText(r_, fileName, script))
    raise(err::PermissionDenied, "the snippet file cannot be written", "Refresh");
  r_.services().clearListCaches();
}

Variant SnippetFiles::RefreshJS(Args a) {
  refreshSnippet(a[0].text());
  return {};
}

Variant SnippetFiles::RefreshWordJS(Args a) {
  return Variant(cms::snippetScript(wordListHtml(a[0].text(), a[1].text())));
}

Variant SnippetFiles::RefreshPicJS(Args) { return {}; }

}  // namespace qw::common
