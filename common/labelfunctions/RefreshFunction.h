// RefreshFunction: the label-function component ("QW_Common.RefreshFunction")
// that the page generator and the inner-link replacement call by member name
// to render function labels and to format their parameters.
//
// Life: one instance serves one request (PageComponent): the request's
// context from OnStartPage to OnEndPage, the service facade and one site
// connection, taken on first use, on which every label query runs, and
// closed by OnEndPage. It writes nothing itself.
//
// Rules kept by the formatting members: they take label parameters as the
// label text writes them, return text, keep no state between calls and
// touch no table. A value that lands in an attribute goes through the
// attribute escaper.
//
// The member table lists every function label of cms::labelFunctions()
// with its parameter count, the address and formatting helpers, RefreshCss
// (the word-list snippet body) and the building members of the breadcrumb
// and of the special topics. A member that lives in a helper class `Part`
// (constructed per call with the component, `Part(RefreshFunction&)`,
// method `Variant Name(Args)`) is listed as
// `M::method("Name", &RefreshFunction::via<&Part::Name>, n)`. The families:
// FolderAddresses, Formatting, ItemLists (article and download title
// lists), PictureLists and PictureCells (picture grids), Marquees,
// Slideshows, TopicLabels, Location, SiteBlocks (announcements, friend links)
// and WordList; label values are read through LabelValues. The renderers
// that take a ready query are native only: no query text is reachable by
// name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "host/page/PageComponent.h"

namespace qw::common {

using qw::Args;
using qw::Variant;

class RefreshFunction : public qw::PageComponent {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "RefreshFunction"; }

  // Native forms of the formatting members.
  // The target attribute for a link-target parameter, with its leading
  // blank: "" for empty or false, target="_blank" for true, else the value.
  static std::string openTypeAttr(const Variant& openType);
  // `date` in the form of date-rule code `rule` (0 to 16): "" when `date`
  // is not a date or the code is 0; `date` unchanged for any other code.
  static Variant formatDate(const Variant& date, const Variant& rule);

  // What the label functions of one request share, read once per instance
  // (a generator renders many labels per request): the site address
  // (WebUrl followed by InstallDir, trimmed), the channel addresses, and
  // configuration fields.
  const std::string& siteDomain();
  const std::string& channelDomain(long channel);
  std::string config(std::string_view field);

  Variant GetOpenTypeStr(Args a);
  Variant DateFormat(Args a);

  // Forwards a late-bound call to member F of a helper class.
  template <auto F>
  Variant via(Args a);

 private:
  std::optional<std::string> domain_;
  std::array<std::optional<std::string>, 4> channelDomains_;
};

template <auto F>
Variant RefreshFunction::via(Args a) {
  return callPart<F>(*this, a);
}

}  // namespace qw::common
