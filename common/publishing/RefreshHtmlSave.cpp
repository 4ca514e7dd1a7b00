/*
 * Carries out one step of a publishing run per request: it rebuilds the selection from the
 * request, builds the next page and answers a page that calls the following step. render() checks
 * the channel, the rights and the start time, then hands over to contentStep() or folderStep().
 * Both end in chainPage() while there is work and in endPage() when there is none; an answer from
 * mainPage() alone has no refresh element and so stops the chain. The start time and the generator
 * object are the members the steps share.
 */
#include "common/publishing/RefreshHtmlSave.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/generator/PageWrites.h"
#include "common/publishing/ContentRows.h"
#include "common/publishing/PublishChannels.h"
#include "common/publishing/RunValues.h"
#include "host/com/Dispatch.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/NumberFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/WriteBehind.h"
#include "host/page/LongRunResponse.h"
#include "host/page/Request.h"
#include "host/page/Response.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/page/Session.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::urlEncode;

using publishing::folderIds;
using publishing::placeholders;
using publishing::wholeNumber;

}  // namespace

// What the progress and end pages show of a run.
struct RefreshHtmlSave::Progress {
  // `done` counts the pages built in the whole run, not in this request. `total` may be 0, and the
  // two pages that divide by it must replace that first.
  long long done = 0, total = 0;
  int channel = 1;
  // Put into script strings as they stand, so they may come only from the channel table and fixed
  // text.
  std::string unit, noun;
};

void RefreshHtmlSave::render() {
  setUpLongRunResponse(response(), server());

  // Any channel but 1 to 4, and any Types but the two runs, is an empty
  // answer: nothing tested, read or built.
  const publishing::PublishChannel* channel = publishing::publishChannel(field("ChannelID"));
  if (!channel) return;
  // The login is tested first, and the right is asked for only when there is one.
  if (!loggedIn() || !services().allowed(0, channel->code)) services().refuse(Services::Refusal::Back);

  startTime_ = field("StartRefreshTime");
  // Only the first request comes without a start time. Later ones bring it in the address, so the
  // end page can give the time of the whole run.
  if (startTime_.empty()) startTime_ = publishing::secondsNow();
  if (channel->number == 4) return mainPage("商城频道生成尚待处理");
  const std::string types = field("Types");
  if (types != "Content" && types != "Folder") return;
  // Tested before either step, because the value goes into the next address and into the elapsed
  // time.
  if (!publishing::plainNumber(startTime_)) return badParameters();
  if (types == "Content") return contentStep(*channel);
  folderStep(*channel);
}

void RefreshHtmlSave::build(std::string_view member, const Variant& row) {
  // Created on first use, so a request that only answers a message or the end page never creates
  // the generator.
  if (generator_.isEmpty()) generator_ = Variant(server().CreateObject("QW_Common.Refresh"));
  qw::call(generator_, member, row);
}

void RefreshHtmlSave::contentStep(const publishing::PublishChannel& channel) {
  // Reads the address only. The counters are set by chainPage()'s address, so the first, posted
  // request has none and takes the defaults.
  auto queryValue = [&](std::string_view name) { return trimmedText(request().QueryString(name)); };
  // -1 stands for "no page built yet", which no counter of 0 or more can be mistaken for.
  const auto lastId = wholeNumber(queryValue("AlreadyRefreshByID"), -1);
  const std::string carriedTotal = queryValue("RefreshTotalNum");
  // Here -1 means that the total has not been counted yet.
  const auto carried = wholeNumber(carriedTotal, -1);
  const auto nowNum = wholeNumber(queryValue("NowNum"), 0);
  // Read with field(), as it is a form field in the first request and part of the address
  // afterwards. Runs other than New carry it empty; it then reads as 50 and is not used.
  const auto newTotal = wholeNumber(field("TotalNum"), 50);
  if (!lastId || !carried || !nowNum || !newTotal) return badParameters();

  const std::string flag = field("RefreshFlag");
  // Starts at FROM so that the count and the reading of rows share one condition and cannot drift
  // apart. The table name comes from the channel table, not from the request.
  std::string where = std::string(" FROM ") + std::string(channel.table) + " WHERE Verific = 1 AND DelTF = 0";
  std::vector<Variant> params;
  std::string startDate, endDate, folderList;
  // Set to false when there is nothing to look for; the step then goes to the end page without
  // reading a row.
  bool look = true;
  long long total = 0;
  if (flag == "Date") {
    startDate = field("StartDate");
    endDate = field("EndDate");
    if (!IsDate(Variant(startDate)) || !IsDate(Variant(endDate))) return badParameters();
    const Variant from = DateValueOf(CDate(Variant(startDate)));
    // The limit is the start of the day after the end date, so that items added during the last
    // day count too. With both dates on the 5th the range runs from the 5th to the 6th.
    const Variant to = DateAdd("d", 1, DateValueOf(CDate(Variant(endDate))));
    // Compared after the day was added: start 5th and end 4th give 5 <= 5 and are refused, while
    // start and end on the 5th give 6 and pass.
    if (to.dateValue().serial <= from.dateValue().serial) return badParameters();
    where += " AND AddDate >= ? AND AddDate <= ?";
    params = {from, to};
  } else if (flag == "Folder") {
    folderList = field("FolderID");
    const auto ids = folderIds(folderList);
    // No usable ID must not widen the run to all folders, so it ends instead.
    if (ids.empty()) look = false;
    else {
      where += " AND Tid IN (" + placeholders(ids.size()) + ")";
      params = ids;
    }
  } else if (flag != "New" && flag != "All") {
    look = false;
  }

  // New takes the number asked for. The others count once, in the first step, and then carry the
  // figure along, which saves a count per page and keeps the shown total steady.
  if (flag == "New") total = *newTotal;
  else if (look && *carried >= 0) total = *carried;
  else if (look) total = db().query("SELECT COUNT(*)" + where, params)->field(0).int64();
  // New and Folder stop at their total: with TotalNum 50, NowNum 49 still builds the fiftieth page
  // and NowNum 50 ends the run. Date and All go on until no row is left.
  if ((flag == "New" || flag == "Folder") && *nowNum >= total) look = false;

  // The pages of this run are put in place behind its steps: a step first
  // reports a page an earlier step could not put there, and the end page
  // waits for every page of the run and reports any such.
  const std::string owner = "content\n" + std::to_string(channel.number) + "\n" + startTime_ + "\n" +
                            std::to_string(std::hash<std::string>{}(session().id()));
  // Answers without a refresh element, so a failure stops the chain. The description is encoded
  // because mainPage() takes markup.
  auto failed = [&](const qw::Error& e) {
    mainPage("操作失败!<br><font color=red>" + text::htmlEncode(e.description()) + "</font>");
  };
  Progress p{*nowNum, total, channel.number, std::string(channel.unit), std::string(channel.noun)};
  // Waits before it reports, so that the end page is not shown while pages of this run are still
  // being put in place.
  auto end = [&] {
    try {
      fs::WriteBehind::finish(owner);
    } catch (const qw::Error& e) {
      return failed(e);
    }
    endPage(p);
  };
  try {
    fs::WriteBehind::report(owner);
  } catch (const qw::Error& e) {
    return failed(e);
  }
  if (!look) return end();
  // The key of the last page built, not a position, finds the next row, so rows added or removed
  // during the run do not shift it.
  auto rs = publishing::ContentRows::next(context(), db(), channel.table, where, params, *lastId);
  if (rs->eof()) return end();

  long long builtId = 0;
  try {
    // Read before the builder gets the recordset, so the next address does not depend on what the
    // builder does with it.
    builtId = rs->field("ID").int64();
    // Must come before build(), so that the pages written there are tied to this run's owner and
    // later steps can find their failures.
    PageWrites::writeBehind(context(), owner);
    build(channel.contentBuilder, Variant(std::static_pointer_cast<qw::Dispatch>(rs)));
  } catch (const qw::Error& e) {
    return failed(e);
  }
  // Raised only after a build that did not fail: NowNum 7 comes in and 8 goes out.
  ++p.done;
  // Holds all that the next step reads. A value newly used above must be added here as well, or it
  // is lost after the first step.
  const std::string address =
      "RefreshHtmlSave.asp?Types=Content&ChannelID=" + std::to_string(channel.number) +
      "&RefreshTotalNum=" + std::to_string(total) + "&StartRefreshTime=" + urlEncode(startTime_) +
      "&NowNum=" + std::to_string(p.done) + "&TotalNum=" + (flag == "New" ? std::to_string(*newTotal) : "") +
      "&StartDate=" + urlEncode(startDate) + "&EndDate=" + urlEncode(endDate) + "&FolderID=" + urlEncode(folderList) +
      "&AlreadyRefreshByID=" + std::to_string(builtId) + "&RefreshFlag=" + urlEncode(flag);
  chainPage(address, p);
}

void RefreshHtmlSave::folderStep(const publishing::PublishChannel& channel) {
  // Both the count of folders done and the offset of the next one: NewsNo 3 means three are built
  // and OFFSET 3 fetches the fourth.
  const auto newsNo = wholeNumber(field("NewsNo"), 0);
  if (!newsNo) return badParameters();
  const std::string flag = field("RefreshFlag"), folderList = field("FolderID");
  const std::string noun = std::string(channel.noun) + "栏目";
  const std::string number = std::to_string(channel.number);
  if (flag != "Folder" && flag != "All")
    return mainPage("对不起，您没有选择要发布的" + noun +
                    "&nbsp;&nbsp;<font color=\"red\"><a href=\"RefreshHtml.asp?ChannelID=" + number + "\">返回</a></font>");

  std::string where = " FROM QW_Class WHERE ChannelID = ? AND DelTF = 0";
  std::vector<Variant> params{Variant(channel.number)};
  Progress p{*newsNo, 0, channel.number, "个" + noun, noun};
  if (flag == "Folder") {
    const auto ids = folderIds(folderList);
    if (ids.empty()) return endPage(p);
    where += " AND ID IN (" + placeholders(ids.size()) + ")";
    params.insert(params.end(), ids.begin(), ids.end());
  }
  // Counted anew in each step, unlike the content run, so the shown total follows changes to the
  // folders.
  p.total = db().query("SELECT COUNT(*)" + where, params)->field(0).int64();
  if (p.total == 0 || *newsNo >= p.total) return endPage(p);
  // Added only after the count, which has no placeholder for it, and last, because OFFSET is the
  // last placeholder of the query.
  params.emplace_back(*newsNo);
  // ID settles the order of folders with an equal FolderOrder. Without it their positions could
  // change between steps, and one could be built twice and another left out.
  auto rs = db().query("SELECT *" + where + " ORDER BY FolderOrder, ID LIMIT 1 OFFSET ?", params);
  if (rs->eof()) return endPage(p);
  build(channel.folderBuilder, Variant(std::static_pointer_cast<qw::Dispatch>(rs)));  // failure: the error report
  ++p.done;
  chainPage("RefreshHtmlSave.asp?Types=Folder&ChannelID=" + number + "&StartRefreshTime=" + urlEncode(startTime_) +
                "&NewsNo=" + std::to_string(p.done) + "&FolderID=" + urlEncode(folderList) +
                "&RefreshFlag=" + urlEncode(flag),
            p);
}

// Supplies the elements img2, txt2, txt3, txt4 and BarShowArea that the scripts of chainPage() and
// endPage() look up, so it must be written before them. The message goes in unencoded.
void RefreshHtmlSave::mainPage(std::string_view message) {
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>系统信息</title>\n"
        "<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n</head>\n"
        "<body oncontextmenu=\"return false;\" scroll=\"no\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\n"
        "<tr><th class=\"TableTitle\">系统发布管理</th></tr>\n</table>\n<br>\n"
        "<table id=\"BarShowArea\" width=\"400\" border=\"0\" align=\"center\" cellpadding=\"1\" cellspacing=\"1\" "
        "bgcolor=\"#000000\">\n<tr><td bgcolor=\"#FFFFFF\"><img src=\"../images/bar9.gif\" width=\"0\" height=\"16\" "
        "id=\"img2\" name=\"img2\" align=\"absmiddle\"></td></tr>\n</table>\n"
        "<div align=\"center\" style=\"font-size:9pt\"><span id=\"txt2\" name=\"txt2\">0</span><span id=\"txt4\">%</span>"
        "<br><span id=\"txt3\">0</span></div>\n<div align=\"center\">");
  write(std::string(message));
  write("</div>\n</body>\n</html>\n");
}

namespace {

// The bar's width and the share, as the host formats them.
long long barWidth(long long done, long long total) { return Fix(Variant(400.0 * done / total)).int64(); }
// Both helpers need a total other than 0. The factor is a floating-point number, so the division
// keeps its fraction: 1 of 3 gives "33.33" with two digits and a bar of 133 out of 400.
std::string share(long long done, long long total, int digits) {
  return FormatNumber(Variant(100.0 * done / total), digits).text();
}

}  // namespace

void RefreshHtmlSave::chainPage(const std::string& address, const Progress& given) {
  Progress p = given;
  if (p.total == 0) p.total = p.done;  // rows changed under the run: what was built is the total
  // The delay of 0 sends the browser on at once. The address is encoded for the attribute on top
  // of the URL encoding of its values.
  write("<meta http-equiv=\"refresh\" content=\"0;url='" + text::attrEncode(address) + "'\">\n");
  mainPage("");
  const std::string done = std::to_string(p.done), total = std::to_string(p.total);
  write("<script language=\"JavaScript\">\n"
        "document.getElementById('img2').width=" + std::to_string(barWidth(p.done, p.total)) + ";\n"
        "document.getElementById('txt2').innerHTML=\"生成进度:" + share(p.done, p.total, 2) + "\";\n"
        "document.getElementById('txt3').innerHTML=\"总共需要生成 <font color=red><b>" + total + "</b></font> " + p.unit +
        ",<font color=red><b>在此过程中请勿刷新此页面！！！</b></font> 系统正在生成第 <font color=red><b>" + done +
        "</b></font> " + p.unit + "\";\n"
        "document.getElementById('img2').title=\"(" + done + ")\";\n</script>\n");
}

void RefreshHtmlSave::endPage(const Progress& given) {
  Progress p = given;
  // Uses single quotes throughout, because it is placed inside a script string in double quotes.
  const std::string back = "<input name='button1' type='button' onclick=javascript:location='RefreshHtml.asp?ChannelID=" +
                           std::to_string(p.channel) + "'; class='buttonstyle' value=' 返 回 '>";
  mainPage("");
  // Nothing was built in the whole run. Bar and percent sign are removed, and no share is worked
  // out, so a total of 0 does no harm here.
  if (p.done == 0) {
    write("<script language=\"JavaScript\">\n"
          "document.getElementById('img2').width=0;\n"
          "document.getElementById('txt2').innerHTML=\"没有可生成的" + p.noun + "！<br><br>" + back + "\";\n"
          "document.getElementById('txt3').innerHTML=\"\";\n"
          "document.getElementById('txt4').innerHTML=\"\";\n"
          "document.getElementById('BarShowArea').style.display=\"none\";\n</script>\n");
    return;
  }
  // Reached when pages were built but the selection is empty by now, for example when the folders
  // were deleted during the run.
  if (p.total == 0) p.total = p.done;
  const std::string seconds = publishing::elapsedText(startTime_);
  const std::string done = std::to_string(p.done), total = std::to_string(p.total);
  write("<script language=\"JavaScript\">\n"
        "document.getElementById('img2').width=" + std::to_string(barWidth(p.done, p.total)) + ";\n"
        "document.getElementById('txt2').innerHTML=\"生成" + p.noun + "结束！" + share(p.done, p.total, 0) + "\";\n"
        "document.getElementById('txt3').innerHTML=\"总共生成了 <font color=red><b>" + total + "</b></font> " + p.unit +
        ",总费时:<font color=red>" + seconds + "</font> 秒<br><br>" + back + "\";\n"
        "document.getElementById('img2').title=\"(" + done + ")\";\n</script>\n");
}

}  // namespace qw::common
