#include "cms/LabelSyntax.h"

#include <algorithm>
#include <deque>
#include <queue>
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

namespace {

// The rule replayed by events rather than by a replace-all per label, so its
// work follows what changes instead of the text's length times the labels.
// A label that stands in the text is never cut by a neighbour's replacement
// (labels cannot overlap: each ends at the first "{", "$" or "}" after its
// "{$"), so its fate depends only on its text and on the step that made it:
// it is replaced at the first later step whose label has the same text and
// a result. A replacement can make new labels only inside its result or
// where the result meets the text around it, within reach of the nearest
// "{", "$" or "}" on each side; those are found there and given their step.
// The text is a list of pieces (views of the content, of the results and of
// joined windows); a label piece is a label, a text piece holds none.
class LabelReplay {
 public:
  LabelReplay(std::string_view content, std::span<const std::string_view> matches,
              std::span<const std::optional<std::string>> results, size_t maxSize)
      : results_(results), size_(content.size()), maxSize_(maxSize), budget_(16 * std::max(maxSize, kMaxExpandedText)) {
    for (size_t i = 0; i < matches.size(); ++i)
      if (results[i]) steps_[matches[i]].push_back(i);
    nodes_.push_back({{}, true, 0, 1});  // the ends: no text, and no label reaches past them
    nodes_.push_back({{}, true, 0, 1});
    splice(0, 1, content, 0);
  }

  std::string run() {
    while (!events_.empty()) {
      auto [step, node] = events_.top();
      events_.pop();
      replace(node, step);
    }
    std::string out;
    out.reserve(size_);
    for (int n = nodes_[0].next; n != 1; n = nodes_[n].next) out += nodes_[n].text;
    return out;
  }

 private:
  struct Node {
    std::string_view text;
    bool label;
    int prev, next;
  };
  using Event = std::pair<size_t, int>;  // step, label node

  void spend(size_t work) {
    if (work > budget_) raise(err::OutOfMemory, "the function labels' results hold labels too often", "Refresh");
    budget_ -= work;
  }

  // Puts `text` between nodes `before` and `after` as pieces; a label in it
  // is replaced at the first step from `from` on whose label has its text.
  void splice(int before, int after, std::string_view text, size_t from) {
    spend(text.size());
    size_t pos = 0;
    auto add = [&](std::string_view piece, bool label) {
      int n = static_cast<int>(nodes_.size());
      nodes_.push_back({piece, label, before, after});
      nodes_[before].next = n;
      nodes_[after].prev = n;
      before = n;
      if (!label) return;
      auto it = steps_.find(piece);
      if (it == steps_.end()) return;
      auto step = std::lower_bound(it->second.begin(), it->second.end(), from);
      if (step != it->second.end()) events_.push({*step, n});
    };
    for (std::string_view m : functionLabelMatches(text)) {
      size_t at = static_cast<size_t>(m.data() - text.data());
      if (at > pos) add(text.substr(pos, at - pos), false);
      add(m, true);
      pos = at + m.size();
    }
    if (pos < text.size()) add(text.substr(pos), false);
  }

  // The character before position `at` of text node `n` (which may lie in
  // the text node before it), or 0.
  char charBefore(int n, size_t at) const {
    if (at > 0) return nodes_[n].text[at - 1];
    const Node& p = nodes_[nodes_[n].prev];
    return p.label ? 0 : p.text.back();
  }

  // Whether a "{$" (or, `brace`, a "{" whose "$" must come first) followed
  // by `t` may still close as a label: no "{", "$" or "}" but a "}" first.
  static bool mayClose(std::string_view t, bool brace) {
    if (brace) {
      if (t.empty()) return true;
      if (t[0] != '$') return false;
      t.remove_prefix(1);
    }
    size_t k = t.find_first_of("{$}");
    return k == std::string_view::npos || t[k] == '}';
  }

  void replace(int node, size_t step) {
    const std::string& result = *results_[step];
    size_t grown = size_ - nodes_[node].text.size() + result.size();
    if (grown > maxSize_) raise(err::OutOfMemory, "the function labels expand the text beyond 4 MB", "Refresh");
    size_ = grown;

    // Left: a "{$" with no "{", "$" or "}" between it and the label
    // replaced, or a "{" right before it, whose label may now close.
    int first = node;  // the first node the window takes, from firstAt on
    size_t firstAt = 0;
    for (int n = nodes_[node].prev; !nodes_[n].label; n = nodes_[n].prev) {
      std::string_view t = nodes_[n].text;
      size_t k = t.find_last_of("{$}");
      spend(k == std::string_view::npos ? t.size() : t.size() - k);
      if (k == std::string_view::npos) continue;
      if (t[k] == '$' && charBefore(n, k) == '{' && mayClose(result, false)) {
        first = k > 0 ? n : nodes_[n].prev;
        firstAt = k > 0 ? k - 1 : nodes_[first].text.size() - 1;
      } else if (t[k] == '{' && n == nodes_[node].prev && k + 1 == t.size() && mayClose(result, true)) {
        first = n;
        firstAt = k;
      }
      break;
    }
    std::string window;
    for (int n = first; n != node; n = nodes_[n].next) window += nodes_[n].text.substr(n == first ? firstAt : 0);
    window += result;

    // Right: when the window ends in an open "{$" (or in a "{" the text
    // after it may open), up to the "}" that closes it.
    int last = node;  // the last node the window takes, up to lastEnd
    size_t lastEnd = 0;
    size_t k = window.find_last_of("{$}");
    bool dollar = k != std::string::npos && window[k] == '$' && k > 0 && window[k - 1] == '{';
    bool brace = k != std::string::npos && window[k] == '{' && k + 1 == window.size();
    int n = nodes_[node].next;
    if (brace && !nodes_[n].label && nodes_[n].text[0] == '$') dollar = true;
    if (dollar) {
      size_t from = brace ? 1 : 0;
      for (; !nodes_[n].label; n = nodes_[n].next, from = 0) {
        std::string_view t = nodes_[n].text;
        size_t c = t.find_first_of("{$}", from);
        spend(c == std::string_view::npos ? t.size() : c);
        if (c == std::string_view::npos) continue;
        if (t[c] == '}') {
          last = n;
          lastEnd = c + 1;
        }
        break;
      }
    }
    for (int m = nodes_[node].next; last != node; m = nodes_[m].next) {
      window += nodes_[m].text.substr(0, m == last ? lastEnd : std::string_view::npos);
      if (m == last) break;
    }

    // Cut the window's nodes out (keeping their parts outside it) and put
    // the window back as pieces made by this step.
    int before = nodes_[first].prev, after = nodes_[last].next;
    if (first != node && firstAt > 0) {
      nodes_[first].text = nodes_[first].text.substr(0, firstAt);
      before = first;
    }
    if (last != node && lastEnd < nodes_[last].text.size()) {
      nodes_[last].text = nodes_[last].text.substr(lastEnd);
      after = last;
    }
    nodes_[before].next = after;
    nodes_[after].prev = before;
    if (window.empty()) return;
    windows_.push_back(std::move(window));
    splice(before, after, windows_.back(), step + 1);
  }

  std::span<const std::optional<std::string>> results_;
  std::unordered_map<std::string_view, std::vector<size_t>> steps_;  // label text -> its steps with a result
  std::vector<Node> nodes_;
  std::priority_queue<Event, std::vector<Event>, std::greater<Event>> events_;
  std::deque<std::string> windows_;  // joined texts the pieces view
  size_t size_, maxSize_, budget_;
};

}  // namespace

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

  // A label text came back: replay the rule with the same results.
  return LabelReplay(content, matches, results, std::max(work.size(), kMaxExpandedText)).run();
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
    if (scanned && !present.mayHold(row.name)) continue;
    size_t count = 0;
    for (size_t pos = 0; (pos = text::findText(text, row.name, pos)) != std::string::npos; pos += row.name.size())
      ++count;
    if (count == 0) continue;
    if (row.text.size() > row.name.size() &&
        (row.text.size() - row.name.size()) > (kMaxExpandedText - std::min(text.size(), kMaxExpandedText)) / count)
      raise(err::OutOfMemory, "the stored labels expand the text beyond 4 MB", "Refresh");
    text::replaceAll(text, row.name, row.text);
    scanned = text.find(prefix) != std::string::npos;
    if (scanned) present.scan(text);
  }
}

}  // namespace qw::cms
