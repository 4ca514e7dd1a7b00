// The generator's label reading on any text: the stored-label pass over a
// few rows (each free label prepared by a pass of its own, as the generator
// does), then the function-label pass with the 32-row dispatch, whose
// renderer echoes its values and fails for a first value "fail".
//
// Input: the template, then "\0" and up to eight rows "name=content", one a
// line. Checks: nothing but labels changes (a text without "{$" and without
// a row's name comes out as it went in); a call text holds no double quote
// and no CR LF; a dispatched label had exactly its row's count; a failed
// label stays; the one-pass expansion equals the rule replayed step by
// step; no text grows beyond the limit of stored-label expansion.
#include <string>
#include <vector>

#include "cms/LabelSyntax.h"
#include "fuzz/FuzzTarget.h"
#include "host/core/Error.h"
#include "host/text/AsciiText.h"

using namespace qw;

namespace {

struct Row {
  std::string name, content, prepared;
};

std::vector<Row> rowsOf(std::string_view lines) {
  std::vector<Row> rows;
  while (!lines.empty() && rows.size() < 8) {
    size_t nl = lines.find('\n');
    std::string_view line = lines.substr(0, nl);
    size_t eq = line.find('=');
    if (eq != std::string_view::npos)
      rows.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)), ""});
    if (nl == std::string_view::npos) break;
    lines.remove_prefix(nl + 1);
  }
  return rows;
}

}  // namespace

QW_FUZZ_TARGET(LabelPass) {
  size_t zero = input.find('\0');
  std::string_view tpl = input.substr(0, zero);
  std::vector<Row> rows = rowsOf(zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1));

  // Stored labels: free labels prepared by their own pass, then the page's pass.
  std::vector<cms::NamedText> stored;
  for (const auto& r : rows) stored.push_back({r.name, r.content});
  std::string text(tpl);
  try {
    for (auto& r : rows) {
      r.prepared = r.content;
      cms::replaceNamesInOrder(r.prepared, "{LB_", stored);
      QW_FUZZ_CHECK(r.prepared.size() <= cms::kMaxExpandedText);
    }
    std::vector<cms::NamedText> page;
    for (const auto& r : rows) page.push_back({r.name, r.prepared});
    cms::replaceNamesInOrder(text, "{LB_", page);
  } catch (const qw::Error&) {
    return;  // rows that grow a text beyond the limit: refused, by contract
  }
  QW_FUZZ_CHECK(text.size() <= cms::kMaxExpandedText);
  bool anyName = false;
  for (const auto& r : rows) anyName |= !r.name.empty() && tpl.find(r.name) != std::string_view::npos;
  if (!anyName) QW_FUZZ_CHECK(text == tpl);

  // Function labels; a renderer asked to "echo" returns a label text, so a
  // result may hold a label again. The pass must equal the rule replayed
  // step by step: each label in turn, every occurrence of its text replaced.
  size_t calls = 0;
  std::vector<std::optional<std::string>> results;
  std::vector<std::string_view> matches = cms::functionLabelMatches(text);
  std::string out;
  auto render = [&](std::string_view call) -> std::optional<std::string> {
    ++calls;
    QW_FUZZ_CHECK(call.find('"') == std::string_view::npos);
    QW_FUZZ_CHECK(call.find("\r\n") == std::string_view::npos);
    bool failed = false;
    std::string result =
        cms::dispatchCallText(call, [&](const cms::LabelFunction& fn, std::span<const std::string> values) {
          QW_FUZZ_CHECK(values.size() == fn.paramCount());
          QW_FUZZ_CHECK(cms::labelFunction(fn.name) == &fn);
          if (values[0] == "fail") failed = true;
          if (values[0] == "echo") return "{$" + values.back() + "}";
          return "<" + std::string(fn.name) + ">";
        });
    results.push_back(failed ? std::nullopt : std::optional<std::string>(result));
    return results.back();
  };
  try {
    out = cms::expandFunctionLabels(text, render);
  } catch (const qw::Error&) {
    return;  // results that hold labels again beyond the limit: refused, by contract
  }
  QW_FUZZ_CHECK(calls <= matches.size());
  if (text.size() * matches.size() > 50'000'000) return;  // the replay is quadratic; the pass is not
  std::string replay = text, call;
  size_t next = 0;
  for (std::string_view m : matches) {
    if (!cms::functionCallText(m, call)) continue;
    QW_FUZZ_CHECK(next < results.size());
    if (results[next]) qw::text::replaceAll(replay, m, *results[next]);
    ++next;
  }
  QW_FUZZ_CHECK(next == results.size());
  QW_FUZZ_CHECK(out == replay);
  if (text.find("{$") == std::string::npos) QW_FUZZ_CHECK(out == text);
}
