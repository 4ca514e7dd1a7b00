/*
 * Turns the request into a selection of templates and hands it to the shared PositionRun, which
 * carries out one step. The request's own values go along as a trail, so that the next step can
 * build the same selection again.
 */
#include "common/publishing/RefreshCommonPageSave.h"

#include <string>

#include "common/publishing/PositionRun.h"
#include "common/publishing/RunValues.h"
#include "host/core/StringFunctions.h"
#include "host/page/Request.h"
#include "host/page/Services.h"

namespace qw::common {

namespace {

constexpr publishing::PositionRunKind kCommonPages{.page = "RefreshCommonPageSave.asp",
                                                   .builder = "RefreshCommonPage",
                                                   .nameColumn = "",
                                                   .unit = "个通用页面",
                                                   .noneNoun = "通用页面",
                                                   .endNoun = "通用页面",
                                                   .notChosen = "通用页面",
                                                   .backPage = "RefreshCommonPage.asp",
                                                   .linkBack = "RefreshCommonPage.asp",
                                                   .endBack = "RefreshCommonPage.asp"};

}  // namespace

void RefreshCommonPageSave::render() {
  if (!services().allowed(0, "QWRF10008")) services().refuse(Services::Refusal::Back);
  publishing::PositionRun run(*this, kCommonPages);
  // The run's own counters are tested before RefreshFlag, so a bad counter gets the parameter
  // message even when the flag is wrong too.
  if (!run.valid()) return run.badParameters();
  const std::string flag = trimmedText(request().QueryString("RefreshFlag"));
  if (flag != "Folder" && flag != "All") return run.notChosen();

  publishing::Selection s{.from = " FROM QW_Template WHERE TemplateType = 9", .order = "TemplateID"};
  publishing::AddressFields trail;
  if (flag == "Folder") {
    const std::string pageList = field("PageID");
    for (const Variant& id : publishing::folderIds(pageList))
      if (const auto n = publishing::wholeNumber(id.text(), std::nullopt)) s.params.emplace_back(*n);
    // Set from the numbers that were kept, not from the text: a PageID of "a,b" is not empty but
    // still selects nothing.
    s.none = s.params.empty();
    // One placeholder for each kept number: "5,x,9" binds 5 and 9 to two placeholders.
    s.from += " AND TemplateID IN (" + publishing::placeholders(s.params.size()) + ")";
    trail.emplace_back("PageID", pageList);
  }
  trail.emplace_back("RefreshFlag", flag);
  run.step(s, {}, trail);
}

}  // namespace qw::common
