/*
 * Carries out one step of the snippet run for either form of RefreshJS. It checks the address,
 * describes the wanted rows as a Selection, and hands that to PositionRun, which does the
 * publishing and the chaining. Since each request builds the selection anew, the fields passed to
 * step must be enough to build the same one next time.
 */
#include "common/publishing/RefreshJSSave.h"

#include <vector>

#include "common/publishing/PositionRun.h"
#include "common/publishing/RunValues.h"
#include "host/core/StringFunctions.h"
#include "host/page/Request.h"
#include "host/page/Services.h"

namespace qw::common {

namespace {

// The wording, builder and addresses the shared run needs for this page. Designated initializers
// have to keep the order in which PositionRunKind declares its members.
constexpr publishing::PositionRunKind kSnippets{.page = "RefreshJSSave.asp",
                                                .builder = "RefreshJS",
                                                .nameColumn = "JSName",
                                                .unit = "个系统JS",
                                                .noneNoun = "系统JS",
                                                .endNoun = "系统JS",
                                                .notChosen = "系统JS目录",
                                                .backPage = "RefreshJS.asp",
                                                .linkBack = "RefreshJS.ASP",
                                                .endBack = "RefreshJS.ASP"};

}  // namespace

void RefreshJSSave::render() {
  if (!services().allowed(0, "QWRF10007")) services().refuse(Services::Refusal::Back);
  publishing::PositionRun run(*this, kSnippets);
  if (!run.valid()) return run.badParameters();
  const std::string flag = trimmedText(request().QueryString("RefreshFlag"));
  if (flag != "Folder" && flag != "All") return run.notChosen();

  publishing::Selection s{.from = " FROM QW_JSFile WHERE JSType = 0", .order = "AddDate, JSID"};
  const std::string folderList = flag == "Folder" ? field("FolderID") : "";
  if (flag == "Folder") {
    // Only rows directly in a chosen folder match; its subfolders have to be chosen too. A list
    // without IDs would give an empty IN (), so `none` marks the selection as empty.
    s.params = publishing::folderIds(folderList);
    s.none = s.params.empty();
    s.from += " AND FolderID IN (" + publishing::placeholders(s.params.size()) + ")";
  }
  run.step(s, {}, {{"FolderID", folderList}, {"RefreshFlag", flag}});
}

}  // namespace qw::common
