/*
 * Offers the label functions under their script names and holds small helpers that their parts
 * share. The member table ties a callable name to its method and argument count; GetOpenTypeStr
 * and DateFormat run here, while the other label functions go through via to part classes such as
 * PictureLists, which work with a reference to this object. Static helpers format link targets and
 * dates for scripts and parts alike. The site and channel addresses are looked up at first use and
 * kept in the object.
 */
#include "common/labelfunctions/RefreshFunction.h"

#include <array>
#include <cstdio>

#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/ItemLists.h"
#include "common/labelfunctions/Location.h"
#include "common/labelfunctions/Marquees.h"
#include "common/labelfunctions/PictureLists.h"
#include "common/labelfunctions/SiteBlocks.h"
#include "common/labelfunctions/Slideshows.h"
#include "common/labelfunctions/TopicLabels.h"
#include "common/labelfunctions/WordList.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

// A new label function needs an entry here to be callable by name. The number after the method is
// its argument count and must cover the highest index the method reads: GetCirPictureList reads up
// to a[21] and so stands with 22. The folder location names for articles, pictures and downloads
// all lead to Location::GetFolderLocation, so a change there alters all three.
const MemberTable& RefreshFunction::members() const {
  using M = Members<RefreshFunction>;
  // Built on the first call and then shared by all instances, so the entries hold member pointers
  // and no state of one object. C++ guarantees that concurrent first calls build it only once.
  static const MemberTable t(protocolMembers(),
                             {
                                 // Formatting helpers.
                                 M::method("GetOpenTypeStr", &RefreshFunction::GetOpenTypeStr, 1),
                                 M::method("DateFormat", &RefreshFunction::DateFormat, 2),
                                 M::method("GetCss", &RefreshFunction::via<&Formatting::GetCss>, 1),
                                 M::method("GetNavi", &RefreshFunction::via<&Formatting::GetNavi>, 2),
                                 M::method("GetSplitPic", &RefreshFunction::via<&Formatting::GetSplitPic>, 2),
                                 M::method("GetRowHeight", &RefreshFunction::via<&Formatting::GetRowHeight>, 1),
                                 M::method("GetMoreLink", &RefreshFunction::via<&Formatting::GetMoreLink>, 6),
                                 M::method("GetMenuBg", &RefreshFunction::via<&Formatting::GetMenuBg>, 3),
                                 M::method("GetArticleTitle", &RefreshFunction::via<&Formatting::GetArticleTitle>, 6),
                                 M::method("GetOrigin", &RefreshFunction::via<&Formatting::GetOrigin>, 1),
                                 M::method("LoseHtml", &RefreshFunction::via<&Formatting::LoseHtml>, 1),
                                 M::method("ListTitle", &RefreshFunction::via<&Formatting::ListTitle>, 2),
                                 // Folder and special-topic addresses.
                                 M::method("GetFolderPath", &RefreshFunction::via<&FolderAddresses::GetFolderPath>, 2),
                                 M::method("GetFolderNameAndLink",
                                           &RefreshFunction::via<&FolderAddresses::GetFolderNameAndLink>, 3),
                                 M::method("GetSpecialPath", &RefreshFunction::via<&FolderAddresses::GetSpecialPath>, 2),
                                 M::method("GetFolderSpecialPath",
                                           &RefreshFunction::via<&FolderAddresses::GetFolderSpecialPath>, 2),
                                 M::method("GetFolderTid", &RefreshFunction::via<&FolderAddresses::GetFolderTid>, 1),
                                 // Picture grids and scrollers.
                                 M::method("GetPictureList", &RefreshFunction::via<&PictureLists::GetPictureList>, 20),
                                 M::method("GetCirPictureList", &RefreshFunction::via<&PictureLists::GetCirPictureList>,
                                           22),
                                 M::method("GetLastPictureList",
                                           &RefreshFunction::via<&PictureLists::GetLastPictureList>, 16),
                                 M::method("GetStripPicture", &RefreshFunction::via<&PictureLists::GetStripPicture>, 16),
                                 M::method("GetCorrelativePicture",
                                           &RefreshFunction::via<&PictureLists::GetCorrelativePicture>, 14),
                                 M::method("GetPicArticleList", &RefreshFunction::via<&PictureLists::GetPicArticleList>,
                                           14),
                                 M::method("GetMarqueeArticle", &RefreshFunction::via<&Marquees::GetMarqueeArticle>, 15),
                                 M::method("GetMarqueePicture", &RefreshFunction::via<&Marquees::GetMarqueePicture>, 14),
                                 // The body of word-list snippets.
                                 M::method("RefreshCss", &RefreshFunction::via<&WordList::RefreshCss>, 19),
                                 // Special topics.
                                 M::method("GetSpecialPara", &RefreshFunction::via<&TopicLabels::GetSpecialPara>, 1),
                                 M::method("GetArticleTotalSpecialList", &RefreshFunction::via<&TopicLabels::GetArticleTotalSpecialList>, 15),
                                 M::method("GetCirChannelSpecialList", &RefreshFunction::via<&TopicLabels::GetCirChannelSpecialList>, 17),
                                 M::method("GetLastChannelSpecialList", &RefreshFunction::via<&TopicLabels::GetLastChannelSpecialList>, 11),
                                 M::method("GetSpecialArticleList", &RefreshFunction::via<&TopicLabels::GetSpecialArticleList>, 18),
                                 M::method("GetLastSpecialArticle", &RefreshFunction::via<&TopicLabels::GetLastSpecialArticle>, 13),
                                 M::method("GetSpecialPicArticleList", &RefreshFunction::via<&TopicLabels::GetSpecialPicArticleList>, 13),
                                 M::method("GetSpecialMarqueeArticle", &RefreshFunction::via<&TopicLabels::GetSpecialMarqueeArticle>, 14),
                                 M::method("GetSpecialSlideArticle", &RefreshFunction::via<&TopicLabels::GetSpecialSlideArticle>, 10),
                                 M::method("GetSpecialStripArticle", &RefreshFunction::via<&TopicLabels::GetSpecialStripArticle>, 10),
                                 // Slideshows.
                                 M::method("GetSlideArticle", &RefreshFunction::via<&Slideshows::GetSlideArticle>, 11),
                                 M::method("GetSlidePicture", &RefreshFunction::via<&Slideshows::GetSlidePicture>, 10),
                                 // Announcements and friend links.
                                 M::method("GetAnnounceList", &RefreshFunction::via<&SiteBlocks::GetAnnounceList>, 15),
                                 M::method("GetLinkList", &RefreshFunction::via<&SiteBlocks::GetLinkList>, 8),
                                 // Breadcrumbs and the navigation bar.
                                 M::method("GetLocation", &RefreshFunction::via<&Location::GetLocation>, 6),
                                 M::method("GetArticleNavigation",
                                           &RefreshFunction::via<&Location::GetArticleNavigation>, 8),
                                 M::method("GetIndexLocation", &RefreshFunction::via<&Location::GetIndexLocation>, 4),
                                 M::method("GetLinkIndexLocation", &RefreshFunction::via<&Location::GetLinkIndexLocation>, 4),
                                 M::method("GetSpecialIndexLocation", &RefreshFunction::via<&Location::GetSpecialIndexLocation>, 4),
                                 M::method("GetSpecialTotalLocation", &RefreshFunction::via<&Location::GetSpecialTotalLocation>, 5),
                                 M::method("GetSpecialLocation", &RefreshFunction::via<&Location::GetSpecialLocation>, 5),
                                 M::method("GetArticleContentLocation", &RefreshFunction::via<&Location::GetArticleContentLocation>, 5),
                                 M::method("GetArticleFolderLocation", &RefreshFunction::via<&Location::GetFolderLocation>, 5),
                                 M::method("GetPictureContentLocation", &RefreshFunction::via<&Location::GetPictureContentLocation>, 5),
                                 M::method("GetPictureFolderLocation", &RefreshFunction::via<&Location::GetFolderLocation>, 5),
                                 M::method("GetDownLoadContentLocation", &RefreshFunction::via<&Location::GetDownLoadContentLocation>, 5),
                                 M::method("GetDownLoadFolderLocation", &RefreshFunction::via<&Location::GetFolderLocation>, 5),
                                 M::method("GetFolderNaviStr", &RefreshFunction::via<&Location::GetFolderNaviStr>, 4),
                                 M::method("GetSubFolderName", &RefreshFunction::via<&Location::GetSubFolderName>, 1),
                                 M::method("GetLocationNav", &RefreshFunction::via<&Location::GetLocationNav>, 2),
                                 // Title lists of articles and downloads.
                                 M::method("GetArticleList", &RefreshFunction::via<&ItemLists::GetArticleList>, 20),
                                 M::method("GetCirArticleList", &RefreshFunction::via<&ItemLists::GetCirArticleList>, 19),
                                 M::method("GetLastArticleList", &RefreshFunction::via<&ItemLists::GetLastArticleList>,
                                           15),
                                 M::method("GetStripArticle", &RefreshFunction::via<&ItemLists::GetStripArticle>, 11),
                                 M::method("GetCorrelativeArticle",
                                           &RefreshFunction::via<&ItemLists::GetCorrelativeArticle>, 12),
                                 M::method("GetDownLoadList", &RefreshFunction::via<&ItemLists::GetDownLoadList>, 20),
                                 M::method("GetCirDownLoadList", &RefreshFunction::via<&ItemLists::GetCirDownLoadList>,
                                           19),
                                 M::method("GetLastDownLoadList",
                                           &RefreshFunction::via<&ItemLists::GetLastDownLoadList>, 15),
                                 M::method("GetCorrelativeDownLoad",
                                           &RefreshFunction::via<&ItemLists::GetCorrelativeDownLoad>, 12),
                             });
  return t;
}

// The result begins with a space, so it can be written directly behind another attribute, and it
// is empty when no target is wanted. For example, true and "-1" give _blank, "False" and "0" give
// nothing, "_top" gives the target _top, and "1" gives a target named 1, as -1 is the only number
// read as true.
std::string RefreshFunction::openTypeAttr(const Variant& openType) {
  // A real Boolean is settled first, so the outcome does not depend on how it is spelled as text.
  if (openType.isBool()) return openType.boolean() ? " target=\"_blank\"" : "";
  std::string value = openType.text();
  if (value.empty()) return "";
  // The Boolean readings: the words true and false in any case, -1 and 0.
  std::string word = text::foldCase(trimmedText(Variant(value)));
  // n starts at 0, so it counts only together with number; otherwise a window name such as _top
  // could be read as 0 and lose its target.
  double n = 0;
  bool number = parseNumber(value, n);
  if (word == "false" || (number && n == 0)) return "";
  if (word == "true" || (number && n == -1)) return " target=\"_blank\"";
  // Uses the original value and not the folded word, so a window name keeps its case. Escaping
  // keeps a quote in it from ending the attribute.
  return " target=\"" + text::attrEncode(value) + "\"";
}

// The address is put together once and kept, so an object that has already answered does not see a
// later configuration change. The returned reference is valid only as long as the object is.
const std::string& RefreshFunction::siteDomain() {
  // The two settings are joined with nothing between them, so any slash at the joint has to be
  // part of the settings.
  if (!domain_) domain_ = trimmedText(Variant(config("WebUrl") + config("InstallDir")));
  return *domain_;
}

const std::string& RefreshFunction::channelDomain(long channel) {
  // Static, so the reference returned for an unknown channel stays valid after the call.
  static const std::string none;
  // Must come before the cast and the index: a channel of -1 would turn into a huge size_t and
  // read outside the array.
  if (channel < 1 || channel > 3) return none;  // only the three open channels have an address
  // Taken by reference, so the address filled in below stays in the object. An empty address
  // counts as found too and is not asked for again.
  auto& d = channelDomains_[static_cast<size_t>(channel)];
  if (!d) d = services().channelDomain(static_cast<int>(channel));
  return *d;
}

std::string RefreshFunction::config(std::string_view field) { return services().config(field); }

Variant RefreshFunction::GetOpenTypeStr(Args a) { return Variant(openTypeAttr(a[0])); }

namespace {

// Pads with a zero to two digits: 5 gives 05 and 12 stays 12. Two is a minimum width, so a longer
// number keeps all its digits.
std::string two(long n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld", n);
  return buf;
}

// The date-rule code as the label writes it: "1" to "16", no leading zero.
int ruleCode(const Variant& rule) {
  // Codes are compared as text, so "6" gives 6 while " 6" and "6.0" are not recognised.
  std::string s = rule.text();
  for (int code = 1; code <= 16; ++code)
    if (s == std::to_string(code)) return code;
  // Marks an unknown code, for which formatDate returns the date as it got it.
  return -1;
}

}  // namespace

// The order of the tests decides the special cases. A value that is no date gives empty text
// whatever the rule, rule 0 leaves the date out, and an unknown rule returns the value
// unformatted.
Variant RefreshFunction::formatDate(const Variant& date, const Variant& rule) {
  if (!IsDate(date)) return Variant("");
  // Has to stand before ruleCode, which answers -1 for "0"; otherwise the date would be shown
  // unformatted instead of left out.
  if (rule.text() == "0") return Variant("");
  int code = ruleCode(rule);
  // The original Variant goes back, not text built here, so a caller writing it into HTML has to
  // escape it, as PictureLists::grid does.
  if (code < 0) return date;
  Variant d = CDate(date);
  std::string y = std::to_string(Year(d).lng());
  std::string m = two(Month(d).lng()), dd = two(Day(d).lng()), h = two(Hour(d).lng());
  // Kept as a number because form 14 writes the minute without padding and form 15 with it: 9:05
  // becomes 09时5分 or 09:05.
  long minute = Minute(d).lng();
  // The position in the array is the rule code, and the empty slot 0 makes the codes start at 1. A
  // new form must go at the end, with the array size and the loop limit in ruleCode raised along
  // with it, or existing labels would change their format. For day 5 of month 3 at 14:07, code 9
  // gives 03/05, code 12 gives 05日14时, code 15 gives 14:07 and code 16 gives 03-05.
  const std::array<std::string, 17> forms{
      "",
      y + "-" + m + "-" + dd,
      y + "." + m + "." + dd,
      y + "/" + m + "/" + dd,
      m + "/" + dd + "/" + y,
      y + "年" + m + "月",
      y + "年" + m + "月" + dd + "日",
      m + "." + dd + "." + y,
      m + "-" + dd + "-" + y,
      m + "/" + dd,
      m + "." + dd,
      m + "月" + dd + "日",
      dd + "日" + h + "时",
      dd + "日" + h + "点",
      h + "时" + std::to_string(minute) + "分",
      h + ":" + two(minute),
      m + "-" + dd,
  };
  // code is between 1 and 16 here, since -1 has already returned, so the index fits the 17 forms.
  return Variant(forms[static_cast<size_t>(code)]);
}

Variant RefreshFunction::DateFormat(Args a) { return formatDate(a[0], a[1]); }

}  // namespace qw::common
