/*
 * Connects the names that pages call to the code that answers them, and holds the few services
 * that need no part class of their own. A call by name is looked up in the table from members()
 * and goes through via<> to a part; MD5 is the one entry bound to Common itself. conn() and
 * config() are for C++ callers, who reach SiteConfig through them without the table. No function
 * here stores anything on the object, so calls do not depend on one another.
 */
#include "common/services/Common.h"

#include <cassert>

#include "common/services/AdminPager.h"
#include "common/services/AdminSession.h"
#include "common/services/FileHelpers.h"
#include "common/services/LabelPickers.h"
#include "common/services/Md5Digest.h"
#include "common/services/OptionLists.h"
#include "common/services/RemoteContent.h"
#include "common/services/Rights.h"
#include "common/services/SiteConfig.h"
#include "common/services/TextTools.h"
#include "host/db/Connection.h"

namespace qw::common {

// Each entry gives a name, the function behind it and its argument count. Parts read their
// arguments by position, so the count has to cover the highest index used: bar() reads a[0] to
// a[5], which makes ShowPage 6, and ShowPagePara also reads a[6], which makes it 7. OnStartPage
// and OnEndPage are not listed because they come with protocolMembers(). A name added, dropped or
// given another count must be changed in Common_test.cpp too.
const MemberTable& Common::members() const {
  using M = Members<Common>;
  // Built on the first call and shared by all Common objects; the language makes that first
  // construction happen once even with several threads. It can be shared because entries name
  // functions, not objects, and the returned reference stays valid after the object is gone.
  static const MemberTable t(protocolMembers(), {
      M::method("Conn", &Common::via<&SiteConfig::Conn>, 0),
      M::method("ConnItem", &Common::via<&SiteConfig::ConnItem>, 0),
      M::method("GetConfig", &Common::via<&SiteConfig::GetConfig>, 1),
      M::method("GetDomain", &Common::via<&SiteConfig::GetDomain>, 0),
      M::method("GetChannelDomain", &Common::via<&SiteConfig::GetChannelDomain>, 1),
      M::method("GetAutoDomain", &Common::via<&SiteConfig::GetAutoDomain>, 0),
      M::method("CopyRight", &Common::via<&SiteConfig::CopyRight>, 0),
      M::method("ReturnChannel", &Common::via<&SiteConfig::ReturnChannel>, 1),
      M::method("ReturnChannelAllowUpFilesTF", &Common::via<&SiteConfig::ReturnChannelAllowUpFilesTF>, 1),
      M::method("ReturnChannelUpFilesDir", &Common::via<&SiteConfig::ReturnChannelUpFilesDir>, 1),
      M::method("ReturnChannelAllowUpFilesSize", &Common::via<&SiteConfig::ReturnChannelAllowUpFilesSize>, 1),
      M::method("ReturnChannelAllowUpFilesType", &Common::via<&SiteConfig::ReturnChannelAllowUpFilesType>, 2),
      M::method("DelApplication", &Common::via<&SiteConfig::DelApplication>, 0),
      M::method("G", &Common::via<&SiteConfig::G>, 1),
      M::method("CloseConn", &Common::via<&SiteConfig::CloseConn>, 0),
      M::method("CloseConnItem", &Common::via<&SiteConfig::CloseConnItem>, 0),
      M::method("GotTopic", &Common::via<&TextTools::GotTopic>, 2, qw::AllByVal),
      M::method("ListTitle", &Common::via<&TextTools::ListTitle>, 2),
      M::method("ReplaceBadChar", &Common::via<&TextTools::ReplaceBadChar>, 1),
      M::method("IsValidEmail", &Common::via<&TextTools::IsValidEmail>, 1),
      M::method("strLength", &Common::via<&TextTools::strLength>, 1),
      M::method("MakeRandom", &Common::via<&TextTools::MakeRandom>, 1, 1u),
      M::method("MakeRandomChar", &Common::via<&TextTools::MakeRandomChar>, 1),
      M::method("GetFileName", &Common::via<&TextTools::GetFileName>, 3),
      M::method("GetClassID", &Common::via<&TextTools::GetClassID>, 0),
      M::method("GetInfoID", &Common::via<&TextTools::GetInfoID>, 1),
      M::method("ReturnChannelList", &Common::via<&OptionLists::ReturnChannelList>, 2),
      M::method("ReturnTree", &Common::via<&OptionLists::ReturnTree>, 2),
      M::method("ReturnSubList", &Common::via<&OptionLists::ReturnSubList>, 2),
      M::method("ReturnSpecial", &Common::via<&OptionLists::ReturnSpecial>, 3),
      M::method("ShowPage", &Common::via<&AdminPager::ShowPage>, 6),
      M::method("ShowPagePara", &Common::via<&AdminPager::ShowPagePara>, 7),
      M::method("ShowPageParamter", &Common::via<&AdminPager::ShowPageParamter>, 7),
      M::method("ReturnLabelFolderTree", &Common::via<&LabelPickers::ReturnLabelFolderTree>, 2),
      M::method("ReturnSubLabelFolderTree", &Common::via<&LabelPickers::ReturnSubLabelFolderTree>, 2),
      M::method("ReturnLabelInfo", &Common::via<&LabelPickers::ReturnLabelInfo>, 3),
      M::method("ReturnJSInfo", &Common::via<&LabelPickers::ReturnJSInfo>, 6),
      M::method("ReturnDateFormat", &Common::via<&LabelPickers::ReturnDateFormat>, 1),
      M::method("ReturnOpenTypeStr", &Common::via<&LabelPickers::ReturnOpenTypeStr>, 1),
      M::method("ReturnPictureStyle", &Common::via<&LabelPickers::ReturnPictureStyle>, 1),
      M::method("GetFsoTypeStr", &Common::via<&LabelPickers::GetFsoTypeStr>, 1),
      M::method("ReplaceBeyondUrl", &Common::via<&RemoteContent::ReplaceBeyondUrl>, 2),
      M::method("SaveBeyondFile", &Common::via<&RemoteContent::SaveBeyondFile>, 2),
      M::method("SendMail", &Common::via<&RemoteContent::SendMail>, 8),
      M::method("ReplaceInnerLink", &Common::via<&RemoteContent::ReplaceInnerLink>, 1),
      M::method("IsObjInstalled", &Common::via<&RemoteContent::IsObjInstalled>, 1),
      M::method("IsExpired", &Common::via<&RemoteContent::IsExpired>, 1),
      M::method("ExpiredStr", &Common::via<&RemoteContent::ExpiredStr>, 1),
      M::method("CreateListFolder", &Common::via<&FileHelpers::CreateListFolder>, 1),
      M::method("DeleteFolder", &Common::via<&FileHelpers::DeleteFolder>, 1),
      M::method("DeleteFile", &Common::via<&FileHelpers::DeleteFile>, 1),
      M::method("CheckFileShowOrNot", &Common::via<&FileHelpers::CheckFileShowOrNot>, 2),
      M::method("BackUpData", &Common::via<&FileHelpers::BackUpData>, 3),
      M::method("CheckDir", &Common::via<&FileHelpers::CheckDir>, 1),
      M::method("CheckFile", &Common::via<&FileHelpers::CheckFile>, 1),
      M::method("MakeNewsDir", &Common::via<&FileHelpers::MakeNewsDir>, 1),
      M::method("WriteTOFile", &Common::via<&FileHelpers::WriteTOFile>, 2),
      M::method("ReadFromFile", &Common::via<&FileHelpers::ReadFromFile>, 1),
      M::method("ReturnPowerResult", &Common::via<&Rights::ReturnPowerResult>, 2),
      M::method("CheckPower", &Common::via<&Rights::CheckPower>, 1),
      M::method("ReturnErr", &Common::via<&Rights::ReturnErr>, 2),
      M::method("Alert", &Common::via<&Rights::Alert>, 2),
      M::method("AlertHistory", &Common::via<&Rights::AlertHistory>, 2),
      M::method("Confirm", &Common::via<&Rights::Confirm>, 3),
      M::method("InsertLog", &Common::via<&Rights::InsertLog>, 4),
      M::method("OpenAdminSession", &Common::via<&AdminSession::OpenAdminSession>, 1),
      M::method("CheckSession", &Common::via<&AdminSession::CheckSession>, 0),
      M::method("MD5", &Common::MD5, 2),
  });
  return t;
}

// The second argument picks the form of the digest: 32 gives the full one, and another value, such
// as 16, gives the short one. An unexpected length is therefore not an error.
Variant Common::MD5(Args a) {
  std::string text = a[0].str();
  Variant kind = a[1];
  // The type test keeps values that are neither numeric nor text away from equals(); they count as
  // not 32 and give the short form.
  bool whole = kind.isNumeric() || kind.isString() ? equals(kind, Variant(32)) : false;
  return Variant(whole ? Md5Digest::full(text) : Md5Digest::shortForm(text));
}

// Makes the object through the same factory and name a page would use, then opens it natively.
// Each call creates another object, so a caller that needs several commands on one connection must
// keep the reference it got.
ObjectRef Common::conn() {
  Variant c = server().CreateObject("ADODB.Connection");
  // openSite needs the concrete connection class, while the factory returns a general object. The
  // pointer only borrows: c holds the object during the opening, and the reference returned at the
  // end keeps it alive for the caller.
  auto* site = dynamic_cast<db::Connection*>(c.obj().get());
  // The opening below dereferences the pointer, so the factory has to return the host's own class
  // under this name.
  assert(site && "ADODB.Connection is the host's connection");
  // A connection that cannot open is handed back unopened: the caller's
  // first command on it reports the failure.
  ignoreErrors([&] { SiteConfig::openSite(*this, *site); });
  return c.obj();
}

// Goes through the same GetConfig the pages call by name, so C++ callers and pages read a field in
// the same way.
Variant Common::config(std::string_view field) {
  // The view is copied into a string of its own for the Variant. The argument list holds the
  // address of this local, not its value, so it has to outlive the call.
  Variant fieldName{std::string(field)};
  Variant* args[] = {&fieldName};
  // The part is a temporary made around this object, the same shape as a part called natively
  // elsewhere, and it is gone once the value is returned.
  return SiteConfig(*this).GetConfig(Args(args));
}

}  // namespace qw::common
