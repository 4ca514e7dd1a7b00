/*
 * Turns typed C++ calls into late-bound calls on one service object, by member name, and converts
 * the Variant that comes back to text, a boolean or a number. The object is created through the
 * request's Server and lives as long as the facade; call() is the single way to it. Members that
 * leave the page get a script written first, by the service object or straight to the Response,
 * and then pass through end(). Messages go through js() and addresses through jsUrl() before they
 * enter a script. Markup that comes back as text is returned, so the caller must write it.
 */
#include "host/page/Services.h"

#include <cstdint>
#include <utility>

#include "host/com/Dispatch.h"
#include "host/core/TypeFunctions.h"
#include "host/page/ScriptingContext.h"
#include "host/text/Escape.h"

namespace qw {

namespace {

// A channel number as a Long: the service object converts it, and a
// number beyond 16 bits must not wrap onto a real channel.
Variant channelArg(int channel) { return Variant(channel); }

std::string js(std::string_view s) { return text::jsEncode(s); }

// An address for location.href (the query separators stay as written).
std::string jsUrl(std::string_view url) { return text::jsUrlEncode(url); }

}  // namespace

// The service object is created here and not on first use, so building the facade already costs
// one CreateObject. Every later call reuses this instance.
Services::Services(ScriptingContext& ctx)
    : ctx_(ctx), common_(ctx.Server().CreateObject("QW_Common.Common")) {}

// Defined in the source file although it is a template: it is private and instantiated only by the
// members below. A caller in another source file would not link.
template <class... A>
Variant Services::call(std::string_view member, A&&... args) {
  // The qualification is needed: inside the class a plain call(...) finds this member first and
  // never the free function that dispatches.
  return qw::call(common_, member, std::forward<A>(args)...);
}

// Callers marked [[noreturn]] have no code after this call, so their promise rests on End()
// leaving by some way other than a normal return.
void Services::end() { ctx_.Response().End(); }

Variant Services::conn() { return call("Conn"); }

Variant Services::connItem() { return call("ConnItem"); }

// The view is copied into a std::string for the dispatch, as the other members do with theirs, so
// the argument does not depend on the caller's buffer.
std::string Services::config(std::string_view field) { return call("GetConfig", std::string(field)).text(); }

std::string Services::channelDomain(int channel) { return call("GetChannelDomain", channelArg(channel)).text(); }

std::string Services::siteAddress() { return call("GetDomain").text(); }

std::string Services::requestValue(std::string_view name) { return call("G", std::string(name)).text(); }

bool Services::allowed(int channel, std::string_view code) {
  return call("ReturnPowerResult", channelArg(channel), std::string(code)).boolean();
}

// The enum's value is the code sent: Close goes out as 0 and Back as 1. Renumbering Refusal would
// therefore change what the service object is told. The address is empty because neither way out
// needs one.
void Services::refuse(Refusal how) {
  call("ReturnErr", Variant(static_cast<int16_t>(how)), "");
  end();
}

// Code 2 has no name in Refusal because it needs an address; this member is the way to send it, so
// the code and its url travel together.
void Services::refuseTo(std::string_view url) {
  call("ReturnErr", Variant(static_cast<int16_t>(2)), jsUrl(url));
  end();
}

// The toolbar script has to be written before refuse(), which ends the response. The two literals
// differ only in the semicolon after back().
void Services::refuseInMainFrame(ToolbarStep step) {
  ctx_.Response().Write(step == ToolbarStep::System
                            ? "<script>parent.frames['BottomFrame'].location.href='javascript:history.back()';</script>"
                            : "<script>parent.frames['BottomFrame'].location.href='javascript:history.back();';</script>");
  refuse(Refusal::Back);
}

void Services::alertBack(std::string_view message) {
  // The service object ends the response itself here; end() keeps the
  // promise should it ever return.
  call("AlertHistory", js(message), Variant(-1));
  end();
}

// Written straight to the Response without the service object, so the script text is fixed here,
// and control comes back to the caller.
void Services::writeAlertBack(std::string_view message) {
  ctx_.Response().Write("<script>alert('" + js(message) + "');history.back(-1);</script>");
}

// Shares the writer above so that both forms send the same script; only the end of the response
// differs.
void Services::bareAlertBack(std::string_view message) {
  writeAlertBack(message);
  end();
}

void Services::alertGo(std::string_view message, std::string_view url) {
  call("Alert", js(message), jsUrl(url));
  end();
}

// Calls the same member as alertGo; the empty address and the absence of end() are what let the
// page continue.
void Services::alert(std::string_view message) { call("Alert", js(message), ""); }

void Services::confirm(std::string_view message, std::string_view yesUrl, std::string_view noUrl) {
  call("Confirm", js(message), jsUrl(yesUrl), jsUrl(noUrl));
  end();
}

// The outcome is sent as the integer 1 or 0 and not as a boolean Variant.
void Services::insertLog(std::string_view name, bool success, std::string_view page, std::string_view reason) {
  call("InsertLog", std::string(name), Variant(success ? 1 : 0), std::string(page), std::string(reason));
}

bool Services::openAdminSession(long adminId) { return call("OpenAdminSession", Variant(adminId)).boolean(); }

// Nothing is returned: a caller learns the outcome from the Session afterwards.
void Services::checkSession() { call("CheckSession"); }

std::string Services::pager(long long total, long long perPage, std::string_view fileName, bool jumpList,
                            std::string_view unit, long long current, std::string_view parameters) {
  return call("ShowPagePara", Variant(total), Variant(perPage),
              std::string(fileName), Variant(jumpList), std::string(unit), Variant(current),
              std::string(parameters))
      .text();
}

std::string Services::folderTree(std::string_view folderId, int channel) {
  return call("ReturnTree", std::string(folderId), Variant(static_cast<long>(channel))).text();
}

std::string Services::labelFolderTree(std::string_view folderId, int folderType) {
  return call("ReturnLabelFolderTree", std::string(folderId), Variant(static_cast<long>(folderType))).text();
}

std::string Services::channelList(int channel, bool fixed) {
  return call("ReturnChannelList", channelArg(channel), Variant(fixed)).text();
}

std::string Services::listTitle(std::string_view text, int width) {
  return call("ListTitle", std::string(text), Variant(width)).text();
}

namespace {

// ListTitle and GotTopic write blanks, quotes and angle brackets as
// references: undo them, then encode the line.
std::string captionLine(std::string s) {
  // One pass for each reference, resuming behind the replacement, so replaced text is not scanned
  // again. In "a&lt;b" the match is at 1, four characters become one, and the search goes on at 2.
  // Without this step htmlEncode would encode the "&" of "&lt;" once more and the reader would see
  // the reference in place of the sign.
  for (auto [from, to] : {std::pair{"&nbsp;", " "}, {"&quot;", "\""}, {"&gt;", ">"}, {"&lt;", "<"}})
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::string_view(to).size())
      s.replace(at, std::string_view(from).size(), to);
  return text::htmlEncode(s);
}

}  // namespace

std::string Services::topicCaption(std::string_view text, int width) {
  return captionLine(call("GotTopic", std::string(text), Variant(width)).text());
}

std::string Services::listCaption(std::string_view text, int width) {
  // ListTitle marks the line break with "<br>": encode each line.
  auto line = captionLine;
  // The break must be found before encoding, because htmlEncode would turn its angle brackets into
  // references too.
  const std::string cut = listTitle(text, width);
  const size_t br = cut.find("<br>");
  // Text that fitted on one line has no break and is encoded whole.
  if (br == std::string::npos) return line(cut);
  // The 4 is the length of "<br>". For "ab<br>cd" br is 2, so the lines are "ab" and, from 6 on,
  // "cd". A further "<br>" in the second part would be encoded and shown as text.
  return line(cut.substr(0, br)) + "<br>" + line(cut.substr(br + 4));
}

std::string Services::gotTopic(std::string_view text, int width) {
  return call("GotTopic", std::string(text), Variant(width)).text();
}

std::string Services::replaceBadChar(std::string_view text) { return call("ReplaceBadChar", std::string(text)).text(); }

std::string Services::md5(std::string_view text, int digits) {
  return call("MD5", std::string(text), Variant(digits)).text();
}

// Both digest steps run on the service object before check() is entered, whichever form is stored.
// check() receives the password as typed beside the digest of its filtered copy, so keep the two
// apart.
crypto::PasswordHash::Verdict Services::checkPassword(std::string_view stored, std::string_view typed) {
  return crypto::PasswordHash::check(stored, typed, md5(replaceBadChar(typed), 16));
}

// The Variant is named, so call() forwards it as an lvalue; a change made to it would stay in this
// local copy and not reach the caller's content.
std::string Services::replaceInnerLink(std::string_view content) {
  Variant text{std::string(content)};
  return call("ReplaceInnerLink", text).text();
}

bool Services::validEmail(std::string_view email) { return call("IsValidEmail", std::string(email)).boolean(); }

long Services::strLength(std::string_view text) { return call("strLength", std::string(text)).lng(); }

std::string Services::newClassId() { return call("GetClassID").text(); }

std::string Services::randomDigits(int n) { return call("MakeRandom", Variant(static_cast<long>(n))).text(); }

std::string Services::randomLetters(int n) { return call("MakeRandomChar", Variant(static_cast<long>(n))).text(); }

bool Services::fileShown(std::string_view types, std::string_view ext) {
  return call("CheckFileShowOrNot", std::string(types), std::string(ext)).boolean();
}

std::string Services::expiredText(int index) { return call("ExpiredStr", Variant(index)).text(); }

bool Services::createListFolder(std::string_view sitePath) {
  return call("CreateListFolder", std::string(sitePath)).boolean();
}

void Services::clearListCaches() { call("DelApplication"); }

bool Services::objectInstalled(std::string_view progId) {
  return call("IsObjInstalled", std::string(progId)).boolean();
}

bool Services::componentExpired(std::string_view progId) {
  return call("IsExpired", std::string(progId)).boolean();
}

bool Services::fileExists(std::string_view sitePath) { return call("CheckFile", std::string(sitePath)).boolean(); }

// Since a missing file puts an alert into the page, a caller that can do without the file should
// ask fileExists first.
std::string Services::readFile(std::string_view sitePath) {
  return call("ReadFromFile", std::string(sitePath)).text();
}

bool Services::writeFile(std::string_view sitePath, std::string_view text) {
  return call("WriteTOFile", std::string(sitePath), std::string(text)).boolean();
}

std::string Services::channelUpFilesDir(int channel) {
  return call("ReturnChannelUpFilesDir", channelArg(channel)).text();
}

// The switch, the extensions and the size limit are three separate calls, and none of these
// members consults the others; a caller that needs all three asks for each.
bool Services::channelAcceptsUploads(int channel) {
  return call("ReturnChannelAllowUpFilesTF", channelArg(channel)).boolean();
}

std::string Services::channelUploadTypes(int channel, int list) {
  return call("ReturnChannelAllowUpFilesType", channelArg(channel), Variant(list)).text();
}

long long Services::channelUploadLimitKb(int channel) {
  // Kept as a Variant so that IsNumeric can look at it before the conversion. The cast drops a
  // fraction: 512.9 gives 512.
  Variant kb = call("ReturnChannelAllowUpFilesSize", channelArg(channel));
  // A setting that is no number sets no limit of its own: the front's cap holds.
  return IsNumeric(kb) ? static_cast<long long>(kb.dbl()) : 0;
}

bool Services::deleteFile(std::string_view sitePath) { return call("DeleteFile", std::string(sitePath)).boolean(); }

// The path is a named local for the same reason as the text in replaceInnerLink.
bool Services::deleteFolder(std::string_view sitePath) {
  Variant path{std::string(sitePath)};
  return call("DeleteFolder", path).boolean();
}

std::string Services::infoId(int channel) { return call("GetInfoID", channelArg(channel)).text(); }

// Both Variants are copied, so the dispatch works on its own arguments and the caller's const ones
// stay as they are.
std::string Services::itemFileName(const Variant& fsoType, const Variant& date, std::string_view ext) {
  return call("GetFileName", Variant(fsoType), Variant(date), std::string(ext)).text();
}


std::string Services::replaceBeyondUrl(std::string_view html, std::string_view folder) {
  return call("ReplaceBeyondUrl", std::string(html), std::string(folder)).text();
}

std::string Services::specialOptions(std::string_view selected, int channel, std::string_view folderId) {
  return call("ReturnSpecial", std::string(selected), channelArg(channel), std::string(folderId)).text();
}

std::string Services::pageExtensionChooser(std::string_view selected) {
  return call("GetFsoTypeStr", std::string(selected)).text();
}

// Apart from folderType the arguments are all strings, so a swapped pair still compiles; keep the
// order the service object expects.
std::string Services::snippetInfo(std::string_view jsid, std::string_view name, std::string_view fileName,
                                  std::string_view folderId, int folderType, std::string_view description) {
  return call("ReturnJSInfo", std::string(jsid), std::string(name), std::string(fileName), std::string(folderId),
              Variant(folderType), std::string(description))
      .text();
}

std::string Services::labelInfo(std::string_view name, std::string_view folderId, std::string_view description) {
  return call("ReturnLabelInfo", std::string(name), std::string(folderId), std::string(description)).text();
}

std::string Services::linkTargetChooser(std::string_view target) {
  return call("ReturnOpenTypeStr", std::string(target)).text();
}

std::string Services::dateRuleOptions(std::string_view selected) {
  return call("ReturnDateFormat", std::string(selected)).text();
}

std::string Services::pictureStyleOptions(std::string_view selected) {
  return call("ReturnPictureStyle", std::string(selected)).text();
}

// All eight arguments are strings and the compiler cannot catch a swap. Note that the recipient
// comes before the sender's name, and the sender's address last, after the body.
std::string Services::sendMail(std::string_view server, std::string_view user, std::string_view password,
                               std::string_view subject, std::string_view recipient, std::string_view senderName,
                               std::string_view body, std::string_view sender) {
  return call("SendMail", std::string(server), std::string(user), std::string(password), std::string(subject),
              std::string(recipient), std::string(senderName), std::string(body), std::string(sender))
      .text();
}

}  // namespace qw
