#include "cms/LabelSyntax.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "host/core/Error.h"
#include "host/text/AsciiText.h"

namespace qw::cms {

namespace {
constexpr std::string_view kWrongCount = "标签参数溢出！";
}

std::vector<std::string_view> functionLabelMatches(std::string_view text) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while ((pos = text.find("{$", pos)) != std::string_view::npos) {
    size_t end = text.find_first_of("{$}", pos + 2);
    if (end != std::string_view::npos && text[end] == '}') {
      out.push_back(text.substr(pos, end + 1 - pos));
      pos = end + 1;
    } else {
      ++pos;
    }
  }
  return out;
}

bool functionCallText(std::string_view label, std::string& call) {
  call.clear();
  if (label.size() < 3) return false;
  label = label.substr(2, label.size() - 3);  // without "{$" and "}"
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '\r' && i + 1 < label.size() && label[i + 1] == '\n') {
      ++i;
      continue;
    }
    call += label[i];
  }
  size_t open = call.find('(');
  if (open == std::string::npos) return false;
  call[open] = ',';
  size_t close = call.rfind(')');
  if (close == std::string::npos) return false;
  call.resize(close);
  std::erase(call, '"');
  return true;
}

std::string expandFunctionLabels(std::string_view content, const LabelCall& call) {
  std::vector<std::string_view> matches = functionLabelMatches(content);
  // Each label's function is called once, in order; what it returned (or
  // that it failed) is kept.
  std::vector<std::optional<std::string>> results(matches.size());
  std::string text;
  for (size_t i = 0; i < matches.size(); ++i)
    if (functionCallText(matches[i], text)) results[i] = call(text);

  // The replacement as the rule gives it: for each label in turn, every
  // occurrence of its text in the working text replaced, so the first
  // result of a text lands on all its occurrences. Built in one pass; that
  // is the same text unless a result (or a join of a result with its
  // neighbours) holds a label text again, which the check below finds.
  std::unordered_map<std::string_view, size_t> first;  // label text -> first successful match
  for (size_t i = 0; i < matches.size(); ++i)
    if (results[i]) first.emplace(matches[i], i);
  std::string work;
  work.reserve(content.size());
  size_t pos = 0;
  for (std::string_view m : matches) {
    size_t at = static_cast<size_t>(m.data() - content.data());
    work.append(content, pos, at - pos);
    auto hit = first.find(m);
    work += hit == first.end() ? m : std::string_view(*results[hit->second]);
    pos = at + m.size();
  }
  work.append(content, pos, std::string_view::npos);
  bool again = false;
  for (std::string_view m : functionLabelMatches(work))
    if (first.count(m)) again = true;
  if (!again) return work;

  // A label text came back: replay the rule step by step with the same results.
  work.assign(content);
  for (size_t i = 0; i < matches.size(); ++i)
    if (results[i]) text::replaceAll(work, matches[i], *results[i]);
  return work;
}

std::string dispatchCallText(std::string_view callText, const LabelRender& render) {
  size_t comma = callText.find(',');
  std::string_view name = callText.substr(0, comma);
  if (name.empty()) return "";
  const LabelFunction* fn = labelFunction(name);
  if (!fn) return "";
  std::vector<std::string> values;
  while (comma != std::string_view::npos) {
    size_t next = callText.find(',', comma + 1);
    values.emplace_back(callText.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1));
    if (values.size() > fn->paramCount()) return std::string(kWrongCount);
    comma = next;
  }
  if (values.size() != fn->paramCount()) return std::string(kWrongCount);
  return render(*fn, values);
}

namespace {

// The names of the form prefix...} that a text holds: a name of that form
// that is not among them cannot occur, so its row needs no search.
class PresentNames {
 public:
  explicit PresentNames(std::string_view prefix) : prefix_(prefix) {}
  void scan(std::string_view text) {
    names_.clear();
    for (size_t pos = 0; (pos = text.find(prefix_, pos)) != std::string_view::npos;) {
      size_t end = text.find('}', pos + prefix_.size());
      if (end == std::string_view::npos) break;
      names_.emplace(text.substr(pos, end + 1 - pos));
      pos += prefix_.size();
    }
  }
  bool mayHold(std::string_view name) const {
    bool usual =
        name.size() > prefix_.size() && name.substr(0, prefix_.size()) == prefix_ && name.find('}') == name.size() - 1;
    return !usual || names_.count(std::string(name)) > 0;
  }

 private:
  std::string_view prefix_;
  std::unordered_set<std::string> names_;
};

}  // namespace

void replaceNamesInOrder(std::string& text, std::string_view prefix, std::span<const NamedText> rows) {
  bool scanned = text.find(prefix) != std::string::npos;
  PresentNames present(prefix);
  if (scanned) present.scan(text);
  for (const auto& row : rows) {
    if (row.name.empty()) continue;
    bool usual = row.name.substr(0, prefix.size()) == prefix;
    if (usual && !scanned) continue;
    if ((scanned && !present.mayHold(row.name)) || text.find(row.name) == std::string::npos) continue;
    size_t count = 0;
    for (size_t pos = 0; (pos = text.find(row.name, pos)) != std::string::npos; pos += row.name.size()) ++count;
    if (row.text.size() > row.name.size() &&
        (row.text.size() - row.name.size()) > (kMaxExpandedText - std::min(text.size(), kMaxExpandedText)) / count)
      raise(err::OutOfMemory, "the stored labels expand the text beyond 16 MB", "Refresh");
    text::replaceAll(text, row.name, row.text);
    scanned = text.find(prefix) != std::string::npos;
    if (scanned) present.scan(text);
  }
}

}  // namespace qw::cms
