/*
 * Works through one list page of an item, in steps the caller must keep in order. listAddress
 * turns the page number, or the carried address, into an address, and logIn posts the login when
 * it is due. fetch then stores the page, the next-list address and the list area, and
 * articleAddresses cuts links from that stored area, so it needs a successful fetch first.
 * Failures append to the caller's message and return false or nullopt.
 */
#include "collect/engine/ListWalk.h"

#include <algorithm>

#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using item::Column;
using text::htmlEncode;

constexpr std::string_view kAmpersand = "{$ID}";

// Takes its text by value, so the caller's string, such as carriedNext_, stays unchanged.
std::string replaced(std::string s, std::string_view what, std::string_view with) {
  TextCleaners::replaceAll(s, what, with);
  return s;
}

}  // namespace

std::optional<std::string> ListWalk::listAddress() const {
  const long m = listNum_;
  const long limit = item_.number(item::CollecListNum);
  // Page numbers start at 1, and a limit of 0 means no limit.
  if (m < 1 || (limit != 0 && m > limit)) return std::nullopt;
  switch (item_.number(item::ListPaingType)) {
    case 0:
      if (m > 1) return std::nullopt;
      return item_.text(item::ListStr);
    case 1: {
      if (m == 1) return item_.text(item::ListStr);
      if (carriedNext_.empty() || carriedNext_ == kFalse) return std::nullopt;
      // Undoes the replacement fetch made when it stored the address; without this the request
      // would go out with "{$ID}" in its query.
      return replaced(carriedNext_, kAmpersand, "&");
    }
    case 2: {
      const long first = item_.number(item::ListPaingID1), last = item_.number(item::ListPaingID2);
      long page;
      // Counts down when the first ID is larger: with 5 and 3, pages 1 to 3 give 5, 4, 3, and page
      // 4 would give 2, which ends the item. With 2 and 4 it counts up through 2, 3, 4 and stops
      // at 5.
      if (first > last) {
        page = first - m + 1;
        if (page < last || page < 0) return std::nullopt;
      } else {
        page = first + m - 1;
        if (page > last) return std::nullopt;
      }
      return replaced(item_.text(item::ListPaingStr2), "{$ID}", std::to_string(page));
    }
    case 3: {
      const std::string all = item_.text(item::ListPaingStr3);
      size_t from = 0;
      // Skips m - 1 bars to reach the entry: for "a|b|c" and m = 2, from becomes 2 and the text up
      // to the next bar is "b". Running out of bars means there is no such page.
      for (long i = 1; i < m; ++i) {
        from = all.find('|', from);
        if (from == std::string::npos) return std::nullopt;
        ++from;
      }
      const size_t bar = all.find('|', from);
      return all.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    }
    default: return std::nullopt;
  }
}

bool ListWalk::logIn(std::string& message) const {
  if (item_.number(item::LoginType) != 1 || listNum_ != 1) return true;
  // The "&" between the two fields survives, because urlEncoding copies single-byte characters
  // unchanged.
  const std::string data = HttpFetch::urlEncoding(item_.text(item::LoginUser) + "&" + item_.loginPassword());
  const std::string answer = HttpFetch::postPage(item_.text(item::LoginUrl), item_.text(item::LoginPostUrl), data);
  const std::string failure = item_.text(item::LoginFalse);
  if (answer != kFalse && answer.find(failure) == std::string::npos) return true;
  message += "<br><li>在登录网站时发生错误，请确保登录信息的正确性！</li>";
  return false;
}

bool ListWalk::folderExists(db::Connection& site, const CollectItem& item, std::string& message) {
  auto rs = site.query("SELECT ID FROM QW_Class WHERE ID = ?", {Variant(item.text(item::ClassID))});
  if (!rs->eof()) return true;
  message += "<br>系统检测到栏目ID[<font color=red>" + htmlEncode(item.text(item::ClassID)) +
             "</font>]在主数据库中已删除，请修改项目属性的所属栏目后，再采集";
  return false;
}

bool ListWalk::fetch(const std::string& address, std::string& message) {
  page_ = HttpFetch::getPage(Variant(address));
  // Reset before the page is tested, so a failed fetch never leaves the address of an earlier one
  // in next_.
  next_ = std::string(kFalse);
  if (page_ == kFalse) {
    message += "<br><li>在获取列表：" + htmlEncode(address) + "网页源码时发生错误！</li>";
    return false;
  }
  if (item_.number(item::ListPaingType) == 1) {
    // paging lower-cases the markers it is given, so it works on local copies and not on the
    // item's values.
    std::string s = item_.text(item::LPsString), e = item_.text(item::LPoString);
    std::string cut = TextCleaners::fpHtmlEnCode(Variant(MarkerCut::paging(Variant(page_), s, e, false, false)));
    if (cut.empty() || cut == kFalse) {
      next_ = cut.empty() ? std::string() : std::string(kFalse);
    } else {
      const std::string pattern = item_.text(item::ListPaingStr1);
      // A pattern receives the cut text in place of "{$ID}" and is used as it stands; without one,
      // the cut is a link resolved against this page.
      std::string url = pattern.empty() ? MarkerCut::definiteUrl(Variant(cut), Variant(address))
                                        : replaced(pattern, "{$ID}", cut);
      // A page that links to itself would walk forever.
      if (url == address) url = std::string(kFalse);
      // Written so that the address can travel inside a query, where a bare "&" would end the
      // value: "l.asp?a=1&p=2" becomes "l.asp?a=1{$ID}p=2".
      next_ = replaced(url, "&", kAmpersand);
    }
  }
  std::string s = item_.text(item::LsString), e = item_.text(item::LoString);
  // Comes after the next-list step on purpose: a page whose area cannot be cut still tells the
  // caller where the list goes on.
  area_ = MarkerCut::body(Variant(page_), s, e, false, false);
  if (area_.empty() || area_ == kFalse) {
    message += "<br><li>在截取：" + htmlEncode(address) + "的文章列表时发生错误！</li>";
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> ListWalk::articleAddresses(const std::string& address,
                                                                   std::string& message) const {
  const std::string links = MarkerCut::list(Variant(area_), item_.value(item::HsString), item_.value(item::HoString),
                                            false, false);
  if (links == kFalse) {
    message += "<br><li>在分析：" + htmlEncode(address) + "文章列表时发生错误！</li>";
    return std::nullopt;
  }
  std::vector<std::string> out;
  const bool pattern = item_.number(item::HttpUrlType) == 1;
  // The part after the last separator is pushed before the loop ends, so a single link without any
  // separator gives one address.
  for (size_t from = 0;;) {
    const size_t sep = links.find(kArraySeparator, from);
    const std::string link = links.substr(from, sep == std::string::npos ? std::string::npos : sep - from);
    // The pattern is for links that are only an ID; other links are resolved against the list
    // page.
    std::string url = pattern ? replaced(item_.text(item::HttpUrlStr), "{$ID}", link)
                              : MarkerCut::definiteUrl(Variant(link), Variant(address));
    out.push_back(trimmedText(Variant(url)));
    if (sep == std::string::npos) break;
    from = sep + kArraySeparator.size();
  }
  if (item_.on(item::CollecOrder)) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace qw::collect
