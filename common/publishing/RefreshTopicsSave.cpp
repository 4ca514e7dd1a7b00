/*
 * Dispatches the special-topic jobs by Types. The two chained jobs differ in table, order and
 * builder, but both describe their rows as a Selection and let PositionRun publish one page per
 * request. The home page is built here in one go: set the generation values, load the template,
 * expand the labels, save the file, clear the caches. PositionRun also supplies the message page
 * for that job, though no chain is run.
 */
#include "common/publishing/RefreshTopicsSave.h"

#include "common/generator/GenerationContext.h"
#include "common/publishing/LabelPasses.h"
#include "common/publishing/PositionRun.h"
#include "common/publishing/RunValues.h"
#include "host/com/Dispatch.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using publishing::PositionRun;
using publishing::PositionRunKind;
using publishing::Selection;

// An address as the value of an unquoted attribute (href=...): as it is when
// it holds nothing that would end or break such a value, else quoted and
// encoded.
std::string unquotedHref(const std::string& address) {
  // The bytes are compared as unsigned, so those of 0x80 and above, as in Chinese names, do not
  // count as control characters. "/topic/index.html" comes back unchanged, while "/my topic/"
  // comes back in quotes.
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '=' || c == '<' || c == '>' || c == '&')
      return "\"" + text::attrEncode(address) + "\"";
  // With nothing after href= a browser would take the following target=_blank as the address, so
  // an empty one is written as a pair of quotes.
  return address.empty() ? "\"\"" : address;
}

// Used for the topic run and also for the message page of the home page job.
constexpr PositionRunKind kSpecials{.page = "RefreshSpecialSave.asp",
                                    .builder = "RefreshSpecials",
                                    .nameColumn = "",
                                    .unit = "个专题",
                                    .noneNoun = "专题",
                                    .endNoun = "专题",
                                    .notChosen = "专题",
                                    .backPage = "RefreshSpecial.asp",
                                    .linkBack = "RefreshSpecial.asp",
                                    .endBack = "RefreshSpecial.asp?ChannelID=1"};

// Same page and way back as kSpecials; the builder and the wording differ.
constexpr PositionRunKind kSummaries{.page = "RefreshSpecialSave.asp",
                                     .builder = "RefreshChannelSpecials",
                                     .nameColumn = "",
                                     .unit = "页频道专题汇总",
                                     .noneNoun = "频道专题",
                                     .endNoun = "频道专题汇总页",
                                     .notChosen = "频道专题汇总页",
                                     .backPage = "RefreshSpecial.asp",
                                     .linkBack = "RefreshSpecial.asp",
                                     .endBack = "RefreshSpecial.asp?ChannelID=1"};

// The chosen IDs of FolderID as bound values, added to `s` as an IN list.
void chosenIds(Selection& s, const std::string& folderList, std::string_view column) {
  // A list " 'A1', 'B2'" adds " AND FolderID IN (?, ?)" and the values A1 and B2. Values are
  // appended in the order of their marks, so a condition with marks of its own must add its values
  // in the same sequence. `column` goes into the SQL text itself and must be a fixed name.
  auto ids = publishing::folderIds(folderList);
  s.none = ids.empty();
  s.from += " AND " + std::string(column) + " IN (" + publishing::placeholders(ids.size()) + ")";
  s.params.insert(s.params.end(), ids.begin(), ids.end());
}

}  // namespace

void RefreshTopicsSave::render() {
  if (!services().allowed(0, "QWRF10006")) services().refuse(Services::Refusal::Back);
  const std::string types = field("Types"), flag = field("RefreshFlag");
  if (types == "Special") return specialStep(flag);
  if (types == "ChannelSpecial") return channelSpecialStep(flag);
  PositionRun run(*this, kSpecials);  // the message page and the start time's check
  // Any other Types ends here as well. The start time is tested because elapsedText converts it
  // with std::stod, which throws on text that is no number.
  if (types != "Index" || !publishing::plainNumber(run.startTime())) return run.badParameters();
  specialIndex(run);
}

void RefreshTopicsSave::specialStep(const std::string& flag) {
  PositionRun run(*this, kSpecials);
  if (!run.valid()) return run.badParameters();
  // The condition 1 = 1 is there so that chosenIds can append its " AND ..." directly.
  Selection s{.from = " FROM QW_Special WHERE 1 = 1", .order = "SpecialAddDate DESC, ID"};
  publishing::AddressFields trail;
  if (flag == "New") {
    // An empty TotalNum gives 20, "abc" or "-5" the parameter error. The cap works together with
    // the descending date order: the rows kept are the newest.
    const auto newest = publishing::wholeNumber(field("TotalNum"), 20);
    if (!newest) return run.badParameters();
    s.cap = *newest;
    // The parsed number is passed on, not the text received: "007" continues as "7".
    trail.emplace_back("TotalNum", std::to_string(*newest));
  } else if (flag == "Folder") {
    const std::string folderList = field("FolderID");
    chosenIds(s, folderList, "FolderID");
    trail.emplace_back("FolderID", folderList);
  } else if (flag == "All") {
    // Oldest first, so a topic added with a later date while the run is going on lands behind the
    // positions already walked and does not shift them.
    s.order = "SpecialAddDate, ID";
  } else {
    return run.notChosen();
  }
  trail.emplace_back("RefreshFlag", flag);
  // Types and the trail must let the next request reach this method again and build the same
  // selection.
  run.step(s, {{"Types", "Special"}}, trail);
}

void RefreshTopicsSave::channelSpecialStep(const std::string& flag) {
  PositionRun run(*this, kSummaries);
  if (!run.valid()) return run.badParameters();
  // These conditions stay in force for chosen folders too: an ID that is deleted or not top-level
  // matches nothing.
  Selection s{.from = " FROM QW_Class WHERE TN = '0' AND DelTF = 0", .order = "CreateDate, ID"};
  publishing::AddressFields trail;
  if (flag == "Folder") {
    const std::string folderList = field("FolderID");
    // Here the chosen IDs are the rows themselves, whereas specialStep looks for topics lying in
    // those folders.
    chosenIds(s, folderList, "ID");
    s.order = "CreateDate DESC, ID";
    trail.emplace_back("FolderID", folderList);
  } else if (flag != "All") {
    return run.notChosen();
  }
  trail.emplace_back("RefreshFlag", flag);
  run.step(s, {{"Types", "ChannelSpecial"}}, trail);
}

void RefreshTopicsSave::specialIndex(PositionRun& out) {
  GenerationContext generation(context());
  // These values describe the page to be built and are set before the label passes run. Removing
  // the current topic ID keeps one left from a topic page out of this page.
  generation.set(gen::kRefreshType, Variant(std::string(gen::kPageSpecialIndex)));
  generation.set(gen::kRefreshFolderID, Variant("0"));
  generation.remove(gen::kCurrSpecialID);

  std::string specialDir = services().config("SpecialDir");
  // Both InstallDir and the site address are put directly in front of this, so one leading slash
  // is taken off: "/" and "/topic/" would otherwise give "//topic/".
  if (!specialDir.empty() && (specialDir.front() == '/' || specialDir.front() == '\\')) specialDir.erase(0, 1);
  const std::string index = services().config("FsoIndex");
  Variant generator(server().CreateObject("QW_Common.Refresh"));
  Variant page = qw::call(generator, "GetTemplateContent", Variant(4));
  // An empty string means that all has gone well so far. Each later stage starts only while it is
  // empty, so the first stage that fails decides the message and nothing is saved after it.
  std::string failure;
  if (page.text().empty()) failure = "数据库中找不到专题首页模板";
  if (failure.empty()) failure = publishing::expandLabels(generator, page);
  if (failure.empty()) {
    // Brings the path to one form, with forward slashes and one at each end: "\cms\" and "topic"
    // become "/cms/topic/". The file name is appended directly, so the closing slash is needed.
    std::string folder = services().config("InstallDir") + specialDir;
    for (char& c : folder)
      if (c == '\\') c = '/';
    if (folder.empty() || folder.front() != '/') folder.insert(0, "/");
    if (folder.back() != '/') folder += '/';
    services().createListFolder(folder);  // a folder it cannot make fails the write below
    failure = publishing::savePage(generator, page, folder + index);
  }
  // Stands before the failure test so that the caches are cleared after a failed build too.
  services().clearListCaches();
  if (!failure.empty()) return out.message(text::htmlEncode(failure));
  out.message("专题首页发布成功！总费时:<font color=red>" + publishing::elapsedText(out.startTime()) +
              "</font>秒<br><br>点击浏览: <a href=" +
              unquotedHref(services().siteAddress() + specialDir + index) +
              " target=_blank>浏览专题首页</a><br><br>" + PositionRun::backButton("RefreshSpecial.asp"));
}

}  // namespace qw::common
