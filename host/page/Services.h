// Services: the typed face of the request's service object
// ("QW_Common.Common"), the one place where pages call it by name.
//
// The service object lives in its own module; the facade reaches it by
// program identifier through the request's Server, so a module that uses it
// links only the host. One facade serves one request: it holds the request's
// context by reference and must not outlive it (PageComponent keeps it until
// OnEndPage).
//
// Control flow is in the types: every member marked [[noreturn]] writes its
// script and ends the response (Response.End), so nothing after it runs;
// every other member returns. Texts given to the alert members are plain
// text: the facade escapes them for their script strings (a line break is
// written as '\n', a quote stays a quote), and escapes the addresses too
// (keeping their "&": the scripts stand in <script> blocks).
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"
#include "host/crypto/PasswordHash.h"

namespace qw {

class ScriptingContext;

class Services {
 public:
  explicit Services(ScriptingContext& ctx);

  // --- Connections and configuration ---
  // A new connection to the site database; unopened when it cannot open.
  Variant conn();
  // A new connection to the collector database (ConnItem); raises when it
  // cannot open.
  Variant connItem();
  // A field of the site configuration as text; "" when it cannot be read.
  std::string config(std::string_view field);
  // The domain of a channel's folder pages (GetChannelDomain).
  std::string channelDomain(int channel);
  // The site address, ending in "/" (GetDomain): the base of the public
  // pages' links.
  std::string siteAddress();
  // A request value with quotes removed (G).
  std::string requestValue(std::string_view name);

  // --- Rights and feedback ---
  // Whether the logged-in administrator may do `code` in `channel` (0 for
  // the system sections).
  bool allowed(int channel, std::string_view code);
  // How a refusal leaves the page: the window closes (dialogs and popups)
  // or the browser goes back one step.
  enum class Refusal { Close = 0, Back = 1 };
  // The no-permission alert, then `how`.
  [[noreturn]] void refuse(Refusal how);
  // The no-permission alert, then the browser goes to `url`.
  [[noreturn]] void refuseTo(std::string_view url);
  // The refusal of a console page opened in "MainFrame" together with its
  // toolbar: the toolbar frame steps back, then refuse(Refusal::Back). The
  // system section's pages spell the step "history.back()", the other
  // sections "history.back();".
  enum class ToolbarStep { System, Section };
  [[noreturn]] void refuseInMainFrame(ToolbarStep step = ToolbarStep::Section);
  // An alert, then the browser goes back one step (to the form as typed).
  [[noreturn]] void alertBack(std::string_view message);
  // The bare form of the same script the item saves write:
  // "<script>alert('...');history.back(-1);</script>". The first writes it
  // and the page goes on; the second ends the response.
  void writeAlertBack(std::string_view message);
  [[noreturn]] void bareAlertBack(std::string_view message);
  // An alert, then the browser goes to `url`.
  [[noreturn]] void alertGo(std::string_view message, std::string_view url);
  // An alert; the page goes on writing.
  void alert(std::string_view message);
  // A confirm box: OK goes to `yesUrl`, Cancel to `noUrl`.
  [[noreturn]] void confirm(std::string_view message, std::string_view yesUrl, std::string_view noUrl);
  // Records a login attempt in the login log.
  void insertLog(std::string_view name, bool success, std::string_view page, std::string_view reason);

  // --- Sessions ---
  // Makes the session the administrator's (the login): fills the Session
  // values the rights test reads from his rows. False, nothing filled, when
  // the account is missing or locked.
  bool openAdminSession(long adminId);
  // For a session that belongs to an account: fills its values afresh from
  // the rows, or ends it when the account is missing or locked. Once per
  // request; the page base calls it before every page.
  void checkSession();

  // --- Lists ---
  // The paging bar of an administration list; "" for a list of one page.
  // `parameters` is appended to each link after "&" (callers URL-encode
  // the values they put in it).
  std::string pager(long long total, long long perPage, std::string_view fileName, bool jumpList,
                    std::string_view unit, long long current, std::string_view parameters = {});
  // The <option> lines of the folder tree of a channel, `folderId` chosen.
  std::string folderTree(std::string_view folderId, int channel);
  // The select "ParentID" of the label and snippet folders of one folder
  // type (0-3), "根目录" first, `folderId` chosen (ReturnLabelFolderTree).
  std::string labelFolderTree(std::string_view folderId, int folderType);
  // The channel chooser (ReturnChannelList): a select "ChannelID" of the
  // open channels with `channel` chosen, or, when `fixed`, that channel's
  // name shown read-only with a hidden field; "" when no channel is open.
  std::string channelList(int channel, bool fixed);

  // --- Text ---
  // `text` cut to `width` display columns with an ellipsis (ListTitle).
  std::string listTitle(std::string_view text, int width);
  // The same cut as HTML for a list caption: each line HTML-encoded, the
  // lines joined by "<br>".
  std::string listCaption(std::string_view text, int width);
  // `text` cut to `width` display columns (GotTopic), as HTML text: blanks
  // as "&nbsp;", quotes and angle brackets as entities.
  std::string gotTopic(std::string_view text, int width);
  // Whether `email` has the form of a mail address (IsValidEmail).
  bool validEmail(std::string_view email);
  // `text` cut to `width` on one line (GotTopic), HTML-encoded.
  std::string topicCaption(std::string_view text, int width);
  // `text` without the characters that may not reach a stored name.
  std::string replaceBadChar(std::string_view text);
  // The password digest: 16 or 32 hexadecimal digits.
  std::string md5(std::string_view text, int digits);
  // Whether `typed` is the password a row stores, in either stored form
  // (crypto::PasswordHash); the legacy digest of `typed` is md5 of its
  // replaceBadChar, 16 digits. A match may come with the row's replacement.
  crypto::PasswordHash::Verdict checkPassword(std::string_view stored, std::string_view typed);
  // `content` with the inner-link dictionary's enabled words made links
  // (ReplaceInnerLink); tags and links already there are left alone.
  std::string replaceInnerLink(std::string_view content);
  // Display width (a double-byte character counts two).
  long strLength(std::string_view text);
  // A new unique folder key; `n` random digits; `n` random letters.
  std::string newClassId();
  std::string randomDigits(int n);
  std::string randomLetters(int n);
  // Whether a file of extension `ext` shows in a listing of `types`.
  bool fileShown(std::string_view types, std::string_view ext);
  // The text of an expiry choice of the thumbnail settings.
  std::string expiredText(int index);

  // --- Files ---
  // Makes the folders of a site path; false when it cannot.
  bool createListFolder(std::string_view sitePath);
  // Clears the label functions' list caches of the request (DelApplication).
  void clearListCaches();
  // Deletes the file at a site path; true when it is gone or never was.
  bool deleteFile(std::string_view sitePath);
  // Whether the file at a site path exists (CheckFile); false on any error.
  bool fileExists(std::string_view sitePath);
  // Deletes the folder at a site path with everything in it; true when it
  // is gone or never was (DeleteFolder: refuses the site's own folders).
  bool deleteFolder(std::string_view sitePath);
  // The text of an existing file at a site path, read in code page 936
  // (ReadFromFile; a missing file writes an alert and gives "").
  std::string readFile(std::string_view sitePath);
  // Creates or replaces the file at a site path with `text` in code page
  // 936 (WriteTOFile); false on any error (the folder must exist).
  bool writeFile(std::string_view sitePath, std::string_view text);

  // --- Components ---
  // Whether the host can create a component of `progId` (IsObjInstalled).
  bool objectInstalled(std::string_view progId);
  // Whether an image component is missing or reports itself not ready
  // (IsExpired).
  bool componentExpired(std::string_view progId);

  // --- Uploads (the channel settings; channel 0 and a channel without a
  // row read the site's defaults) ---
  // The channel's upload folder without its final "/", with "/" in front
  // only on a site installed at "/" (ReturnChannelUpFilesDir).
  std::string channelUpFilesDir(int channel);
  // Whether the channel's upload switch is on (ReturnChannelAllowUpFilesTF).
  bool channelAcceptsUploads(int channel);
  // The channel's allowed extensions, "|" between them: `list` 1 to 5 one
  // list (1 pictures), 0 all five joined (ReturnChannelAllowUpFilesType).
  std::string channelUploadTypes(int channel, int list);
  // The channel's size limit of one upload in KB; 0 for none of its own
  // (ReturnChannelAllowUpFilesSize).
  long long channelUploadLimitKb(int channel);

  // --- Channel items ---
  // A new item key of `channel` in the form "yyyyMdHmmss" + 3 digits that
  // no stored row holds (GetInfoID).
  std::string infoId(int channel);
  // The page path of a new item below its folder's directory: the path
  // scheme `fsoType` (1-10) over `date`, random digits, `ext` (GetFileName).
  std::string itemFileName(const Variant& fsoType, const Variant& date, std::string_view ext);
  // `html` with its remote pictures copied into the site folder `folder`
  // and their addresses pointed at the copies (ReplaceBeyondUrl).
  std::string replaceBeyondUrl(std::string_view html, std::string_view folder);
  // The <Option> lines of the special topics of `channel` in the top folder
  // `folderId` ("" or "0": all), `selected` marked (ReturnSpecial).
  std::string specialOptions(std::string_view selected, int channel, std::string_view folderId);
  // The select "fnametype" of the page extensions, `selected` chosen.
  std::string pageExtensionChooser(std::string_view selected);

  // --- Snippet editors ---
  // The information block of a snippet form (ReturnJSInfo): name, file
  // name (disabled for a stored snippet, `jsid` not empty), the folder
  // select of `folderType` with `folderId` chosen, the description, and
  // the browser's search as hidden fields.
  std::string snippetInfo(std::string_view jsid, std::string_view name, std::string_view fileName,
                          std::string_view folderId, int folderType, std::string_view description);
  // --- Label wizards ---
  // The label information block of a wizard form (ReturnLabelInfo): the
  // name, the function-label folder select with `folderId` chosen, the
  // description.
  std::string labelInfo(std::string_view name, std::string_view folderId, std::string_view description);
  // The link-target chooser (field "OpenType") holding `target`.
  std::string linkTargetChooser(std::string_view target);
  // The <option> lines of the date-rule codes 0-16, `selected` chosen.
  std::string dateRuleOptions(std::string_view selected);
  // The <option> lines of the five picture styles, `selected` marked
  // (ReturnPictureStyle).
  std::string pictureStyleOptions(std::string_view selected);

  // --- Mail ---
  // Sends one HTML mail through `server` (SendMail); `user` and `password`
  // log in when both are given. "OK" when the server took it, else the
  // cause (for the log, never for a visitor).
  std::string sendMail(std::string_view server, std::string_view user, std::string_view password,
                       std::string_view subject, std::string_view recipient, std::string_view senderName,
                       std::string_view body, std::string_view sender);

 private:
  template <class... A>
  Variant call(std::string_view member, A&&... args);
  [[noreturn]] void end();

  ScriptingContext& ctx_;
  Variant common_;
};

}  // namespace qw
