/*
 * Carries out one request of a run. The constructor reads the position and start time; step() then
 * counts the selection, fetches the row at that position, has the generator build it, and only
 * afterwards writes the address of the next position. An empty selection, a position past the end
 * and a built row each end in message(), which writes a whole page.
 */
#include "common/publishing/PositionRun.h"

#include <cassert>
#include <memory>

#include "common/publishing/RunValues.h"
#include "host/com/Dispatch.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Page.h"
#include "host/page/Server.h"
#include "host/text/Escape.h"

namespace qw::common::publishing {

namespace {

std::string red(long long n) { return "<font color=red><b>" + std::to_string(n) + "</b></font>"; }

}  // namespace

PositionRun::PositionRun(qw::Page& page, const PositionRunKind& kind)
    : page_(page), kind_(kind), newsNo_(wholeNumber(page.field("NewsNo"), 0)), start_(page.field("StartRefreshTime")) {
  // No start time means a run's first request. The value then travels in each address, so the end
  // page can measure from it.
  if (start_.empty()) start_ = secondsNow();
  startValid_ = plainNumber(start_);
}

std::string PositionRun::backButton(std::string_view address) {
  return "<input name=\"button1\" type=\"button\" class=\"buttonstyle\" onclick=\"location='" +
         text::attrEncode(address) + "';\" value=\" 返 回 \">";
}

void PositionRun::notChosen() {
  message("对不起，您没有选择要发布的" + std::string(kind_.notChosen) + "&nbsp;&nbsp;<font color=\"red\"><a href=\"" +
          text::addressEncode(kind_.linkBack) + "\">返回</a></font>");
}

void PositionRun::step(const Selection& s, const AddressFields& lead, const AddressFields& trail) {
  assert(valid());
  const std::string none = "没有要刷新的" + std::string(kind_.noneNoun) + "&nbsp;&nbsp;<br>" + backButton(kind_.backPage);
  if (s.none || (s.cap && *s.cap <= 0)) return message(none);
  std::vector<Variant> params = s.params;
  long long total = 0;
  if (s.cap) {
    // The cap is bound for the count alone and taken off again, because the row query binds the
    // position last. With a cap of 2 over 3 rows, `total` is 2 and position 2 ends the run.
    params.emplace_back(*s.cap);
    total = page_.db().query("SELECT COUNT(*) FROM (SELECT 1" + s.from + " LIMIT ?) AS capped", params)->field(0).int64();
    params.pop_back();
  } else {
    total = page_.db().query("SELECT COUNT(*)" + s.from, params)->field(0).int64();
  }
  if (total == 0) return message(none);

  const long long position = *newsNo_;
  std::shared_ptr<db::Recordset> rs;
  if (position < total) {
    params.emplace_back(position);
    rs = page_.db().query("SELECT *" + s.from + " ORDER BY " + s.order + " LIMIT 1 OFFSET ?", params);
  }
  if (!rs || rs->eof()) {  // past the last row (or rows went away under the run): the end
    message("刷新" + std::string(kind_.endNoun) + "结束！总费时:<font color=red>" + elapsedText(start_) +
            "</font> 秒<br><br>总共刷新了 " + red(total) + " " + std::string(kind_.unit) +
            " <br><br>" + backButton(kind_.endBack));
    return;
  }

  Variant generator(page_.server().CreateObject("QW_Common.Refresh"));
  if (kind_.nameColumn.empty())
    qw::call(generator, kind_.builder, Variant(std::static_pointer_cast<qw::Dispatch>(rs)));
  else
    qw::call(generator, kind_.builder, rs->field(kind_.nameColumn));
  // Positions count from 0: after row 0 the address carries NewsNo=1. With 3 rows, the request
  // with NewsNo=3 fetches nothing and answers the end text.
  const long long done = position + 1;

  std::string address = std::string(kind_.page) + "?";
  auto add = [&](const std::string& name, const std::string& value) {
    if (address.back() != '?') address += "&";
    address += name + "=" + text::urlEncode(value);
  };
  for (const auto& [name, value] : lead) add(name, value);
  add("StartRefreshTime", start_);
  add("NewsNo", std::to_string(done));
  for (const auto& [name, value] : trail) add(name, value);
  // The values are already URL-encoded; attribute encoding then covers the address as a whole, its
  // `&` separators included.
  page_.write("<meta http-equiv=\"refresh\" content=\"0;url='" + text::attrEncode(address) + "'\">\n");
  message("总共需要刷新 " + red(total) + " " + std::string(kind_.unit) + "<br><br>正在刷新第 " + red(position) + " " +
          std::string(kind_.unit) + ",请稍候... <font color=red><b>在此过程中请勿刷新此页面！！！</b></font><br>");
}

void PositionRun::message(std::string_view markup) {
  page_.write(
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>系统信息</title>\n"
      "<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n</head>\n<body oncontextmenu=\"return false;\">\n"
      "<table width=\"80%\" height=\"50%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\n"
      "<tr><td height=\"50\"><div align=\"center\">" +
      std::string(markup) + "</div></td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::common::publishing
