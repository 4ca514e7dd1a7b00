// PositionRun: one step of a publishing run that walks its selection by
// position, shared by the snippet, special-topic, topic summary and common
// page runs. A step counts the selection, builds the row at position NewsNo
// (counted from 0) through one member of the page generator and answers a
// plain message page ("系统信息") whose refresh element, written first, loads
// the next step; the step past the last row answers the end text. The whole
// state is in the address, so loading a step again builds its row again and
// a stopped run goes on from the last address it showed.
//
// Rules kept here:
// - NewsNo must be a whole number of 0 or more and StartRefreshTime a
//   number (missing: 0 and now); else valid() is false and the page answers
//   badParameters() and builds nothing.
// - The selection is counted with COUNT and its one row fetched with
//   LIMIT/OFFSET in an order that ends in a unique key, so every step sees
//   the same order; its values are bound, never part of the text.
// - Every value of the chain address is URL-encoded; only numbers the run
//   computed reach the message.
// - A failure of the generator member is not caught: the host's error
//   report answers and the chain stops before its refresh element.
//
// The run's page tests its right before it makes a PositionRun. One
// request, one fiber; the run keeps a reference to its page and kind, which
// must outlive it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Page;
}

namespace qw::common::publishing {

// The words and addresses of one kind of run; constant data.
struct PositionRunKind {
  std::string_view page;        // the run's own page, "RefreshJSSave.asp"
  std::string_view builder;     // the member of QW_Common.Refresh that builds a row
  std::string_view nameColumn;  // the column handed to it; "" hands it the row
  std::string_view unit;        // what N and k count: "个系统JS"
  std::string_view noneNoun;    // "没有要刷新的" + this
  std::string_view endNoun;     // "刷新" + this + "结束！"
  std::string_view notChosen;   // "对不起，您没有选择要发布的" + this
  std::string_view backPage;    // where the no-row message's button goes
  std::string_view linkBack;    // where the not-chosen message's link goes
  std::string_view endBack;     // where the end page's button goes
};

// The rows of one run: the FROM and WHERE text with its bound values, the
// order (ending in a unique key), and at most `cap` rows from the first.
struct Selection {
  std::string from{};  // " FROM QW_JSFile WHERE JSType = 0"
  std::vector<Variant> params{};
  std::string order{};  // "AddDate, JSID"
  std::optional<long long> cap{};
  bool none = false;  // nothing can match (no IDs were chosen)
};

// Query fields of the chain address, in order, values not yet encoded.
using AddressFields = std::vector<std::pair<std::string, std::string>>;

class PositionRun {
 public:
  // Reads NewsNo and StartRefreshTime of the request.
  PositionRun(qw::Page& page, const PositionRunKind& kind);

  bool valid() const { return newsNo_.has_value() && startValid_; }
  const std::string& startTime() const { return start_; }

  // One step. The chain address is the run page with `lead`,
  // StartRefreshTime, NewsNo and `trail`, in that order. Requires valid().
  void step(const Selection& selection, const AddressFields& lead, const AddressFields& trail);

  // The answer to a flag the run does not offer.
  void notChosen();
  void badParameters() { message("参数传递出错!"); }
  // The back button to `address`.
  static std::string backButton(std::string_view address);
  // The message page around `markup`.
  void message(std::string_view markup);

 private:
  qw::Page& page_;
  const PositionRunKind& kind_;
  std::optional<long long> newsNo_;
  std::string start_;
  bool startValid_ = false;
};

}  // namespace qw::common::publishing
