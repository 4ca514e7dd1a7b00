/*
 * Exposes the collector's native helpers as late-bound members. A call is looked up in the table
 * from members(), its handler unpacks the Variant arguments, calls a static helper and wraps the
 * result. Results leave in two ways: most handlers return them, while some pickers and the message
 * members write to the page and return an empty Variant. Arguments can also carry results back, so
 * an assignment to a[n] is part of a member's contract.
 */
#include "collect/engine/CollectCommon.h"

#include "collect/engine/CollectMessages.h"
#include "collect/engine/CollectPickers.h"
#include "cms/ContentCleaner.h"
#include "collect/engine/ContentPictures.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "collect/engine/TextCleaners.h"
#include "host/com/Registry.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

// Handlers registered with this flag do not assign to a[0], and those that do, directly or through
// number(), are registered without it. Keep the two in step when changing a handler.
constexpr uint32_t kFirst = 1u;

// The connection a caller passes (ConnItem) as the native object.
db::Connection& connectionOf(const Variant& v) {
  // The cast gives null for anything but a connection, which becomes a type mismatch here. The
  // returned reference is good only while the caller's Variant holds the connection.
  auto c = as<db::Connection>(v);
  if (!c) raise(err::TypeMismatch, "Type mismatch: a connection is needed", "CollectCommon");
  return *c;
}

// A number argument, converted in the caller's variable too.
long number(Variant& v) {
  // Assigning back means a caller who passed the text "3" holds the number 3 afterwards. A value
  // CLng rejects raises before the assignment, leaving the variable as it was.
  v = CLng(v);
  return v.lng();
}

}  // namespace

// Built once, on the first call. The quoted names are what pages call and may differ from the C++
// names, as "nohtml" and NoHtml do, so renaming a handler must leave its string alone. The number
// is the argument count and must cover the highest a[n] the handler reads.
const MemberTable& CollectCommon::members() const {
  using M = Members<CollectCommon>;
  static const MemberTable t(
      protocolMembers(),
      {
          M::method("GetHttpPage", &CollectCommon::GetHttpPage, 1),
          M::method("BytesToBstr", &CollectCommon::BytesToBstr, 2),
          M::method("PostHttpPage", &CollectCommon::PostHttpPage, 3),
          M::method("UrlEncoding", &CollectCommon::UrlEncoding, 1),
          M::method("SaveRemoteFile", &CollectCommon::SaveRemoteFile, 2),
          M::method("CheckDir", &CollectCommon::CheckDir, 1, kFirst),
          M::method("MakeNewsDir", &CollectCommon::MakeNewsDir, 1, kFirst),
          M::method("IsObjInstalled", &CollectCommon::IsObjInstalled, 1),
          M::method("GetBody", &CollectCommon::GetBody, 5),
          M::method("GetArray", &CollectCommon::GetArray, 5),
          M::method("GetPaing", &CollectCommon::GetPaing, 5, kFirst),
          M::method("DefiniteUrl", &CollectCommon::DefiniteUrl, 2),
          M::method("CheckTheChar", &CollectCommon::CheckTheChar, 2),
          M::method("JoinChar", &CollectCommon::JoinChar, 1),
          M::method("CheckUrl", &CollectCommon::CheckUrl, 1),
          M::method("ReplaceSaveRemoteFile", &CollectCommon::ReplaceSaveRemoteFile, 6),
          M::method("ReplaceSwfFile", &CollectCommon::ReplaceSwfFile, 2),
          M::method("FpHtmlEnCode", &CollectCommon::FpHtmlEnCode, 1),
          M::method("ScriptHtml", &CollectCommon::ScriptHtml, 3, kFirst),
          M::method("CreateKeyWord", &CollectCommon::CreateKeyWord, 2, kFirst),
          M::method("UBBCode", &CollectCommon::UBBCode, 3, kFirst),
          M::method("FilterJS", &CollectCommon::FilterJS, 1, kFirst),
          M::method("dvHTMLEncode", &CollectCommon::DvHTMLEncode, 1, kFirst),
          M::method("dvHTMLCode", &CollectCommon::DvHTMLCode, 1, kFirst),
          M::method("nohtml", &CollectCommon::NoHtml, 1, kFirst),
          M::method("CleanContent", &CollectCommon::CleanContent, 1, kFirst),
          M::method("GetTemplate", &CollectCommon::GetTemplate, 2),
          M::method("GetSpecialList", &CollectCommon::GetSpecialList, 0),
          M::method("GetClassList", &CollectCommon::GetClassList, 0),
          M::method("Collect_ShowChannel_Name", &CollectCommon::ShowChannelName, 1),
          M::method("Collect_ShowChannel_Option", &CollectCommon::ShowChannelOption, 1),
          M::method("Collect_ShowClass_Name", &CollectCommon::ShowClassName, 2),
          M::method("Collect_ShowSpecial_Name", &CollectCommon::ShowSpecialName, 2),
          M::method("Collect_ShowClass_Option", &CollectCommon::ShowClassOption, 2),
          M::method("Collect_ShowSpecial_Option", &CollectCommon::ShowSpecialOption, 2),
          M::method("Collect_ShowTemplate_Option", &CollectCommon::ShowTemplateOption, 3),
          M::method("Collect_ShowItem_Name", &CollectCommon::ShowItemName, 2),
          M::method("Collect_ShowItem_Option", &CollectCommon::ShowItemOption, 2),
          M::method("WriteErrMsg", &CollectCommon::WriteErrMsg, 1),
          M::method("WriteSucced", &CollectCommon::WriteSucced, 1),
          M::method("WriteCollectSucced", &CollectCommon::WriteCollectSucced, 1),
          M::method("WriteCollectSuccedStart", &CollectCommon::WriteCollectSuccedStart, 1),
      });
  return t;
}

Variant CollectCommon::GetHttpPage(Args a) { return Variant(HttpFetch::getPage(a[0])); }

Variant CollectCommon::BytesToBstr(Args a) {
  std::string out;
  // When decoding with the charset named in the second argument fails, the same bytes are read as
  // code page 936, so the caller gets text either way.
  if (!text::decode(a[0].text(), a[1].text(), out)) out = text::fromCp936(a[0].text());
  return Variant(out);
}

Variant CollectCommon::PostHttpPage(Args a) {
  return Variant(HttpFetch::postPage(a[0].text(), a[1].text(), a[2].text()));
}

Variant CollectCommon::UrlEncoding(Args a) { return Variant(HttpFetch::urlEncoding(a[0].text())); }

Variant CollectCommon::SaveRemoteFile(Args a) {
  return Variant(HttpFetch::saveRemoteFile(context(), a[0].text(), a[1].text()));
}

Variant CollectCommon::CheckDir(Args a) { return Variant(HttpFetch::checkDir(context(), a[0].text())); }

Variant CollectCommon::MakeNewsDir(Args a) { return Variant(HttpFetch::makeNewsDir(context(), a[0].text())); }

// Tests by really creating the object and dropping it at once. A null result and a raised Error
// both answer false, so an unknown name never reaches the page as an error.
Variant CollectCommon::IsObjInstalled(Args a) {
  try {
    return Variant(com::Registry::instance().create(a[0].text()) != nullptr);
  } catch (const Error&) {
    return Variant(false);
  }
}

Variant CollectCommon::GetBody(Args a) {
  // The cutter takes the markers by reference and may change them, so it works on copies that are
  // then written back: "<B>" returns to the caller as "<b>".
  std::string start = a[1].text(), end = a[2].text();
  // A Null start marker is cut as an empty one, and the caller's variable stays Null because the
  // write-back below skips it.
  if (a[1].isNull()) start.clear();
  std::string cut = MarkerCut::body(a[0], start, end, a[3].boolean(), a[4].boolean());
  if (!a[1].isNull()) a[1] = Variant(start);
  if (!a[2].isNull()) a[2] = Variant(end);
  return Variant(cut);
}

Variant CollectCommon::GetArray(Args a) {
  return Variant(MarkerCut::list(a[0], a[1], a[2], a[3].boolean(), a[4].boolean()));
}

Variant CollectCommon::GetPaing(Args a) {
  std::string start = a[1].text(), end = a[2].text();
  // As in GetBody, the changed markers go back to the caller, except where the caller passed Null.
  std::string cut = MarkerCut::paging(a[0], start, end, a[3].boolean(), a[4].boolean());
  if (!a[1].isNull()) a[1] = Variant(start);
  if (!a[2].isNull()) a[2] = Variant(end);
  return Variant(cut);
}

Variant CollectCommon::DefiniteUrl(Args a) { return Variant(MarkerCut::definiteUrl(a[0], a[1])); }

Variant CollectCommon::CheckTheChar(Args a) { return Variant(MarkerCut::countOf(a[0].text(), a[1].text())); }

Variant CollectCommon::JoinChar(Args a) { return Variant(MarkerCut::joinChar(a[0].text())); }

// Answers the argument itself, unchanged, whatever it holds.
Variant CollectCommon::CheckUrl(Args a) { return a[0]; }

// The first argument is output only: the list starts empty and replaces whatever the caller had
// there. The second is both input and output, and the rewritten content is also the return value.
Variant CollectCommon::ReplaceSaveRemoteFile(Args a) {
  std::string files;
  bool save = a[4].boolean();
  std::string out = ContentPictures::replaceSaveRemoteFile(context(), files, a[1].text(), a[2].text(), a[3].text(),
                                                           save, a[5].text());
  a[0] = Variant(files);
  a[1] = Variant(out);
  // Written back only when saving ended up off, so a caller's true value keeps its own type. The
  // helper can clear the flag, for instance when the picture folder cannot be made.
  if (!save) a[4] = Variant(false);
  return Variant(out);
}

// The result goes both into the caller's variable and into the return value, so a page may use
// either.
Variant CollectCommon::ReplaceSwfFile(Args a) {
  std::string out = ContentPictures::replaceSwfFile(a[0].text(), a[1].text());
  a[0] = Variant(out);
  return Variant(out);
}

Variant CollectCommon::FpHtmlEnCode(Args a) { return Variant(TextCleaners::fpHtmlEnCode(a[0])); }

Variant CollectCommon::ScriptHtml(Args a) {
  // A third argument that is not numeric counts as 0 instead of raising, and the caller's variable
  // is not changed.
  return Variant(TextCleaners::scriptHtml(a[0].text(), a[1].text(), IsNumeric(a[2]) ? a[2].lng() : 0));
}

Variant CollectCommon::CreateKeyWord(Args a) {
  // The default of 2 is stored in the caller's variable too. The text test is needed beside
  // IsNumeric because in VBScript IsNumeric is True for an Empty variable.
  if (a[1].text().empty() || !IsNumeric(a[1])) a[1] = Variant(2);
  return Variant(TextCleaners::createKeyWord(a[0], a[1].lng()));
}

Variant CollectCommon::UBBCode(Args a) {
  return Variant(TextCleaners::ubbCode(a[0].text(), a[1].text(), a[2].text()));
}

Variant CollectCommon::FilterJS(Args a) { return Variant(TextCleaners::filterJs(a[0])); }
Variant CollectCommon::DvHTMLEncode(Args a) { return Variant(TextCleaners::dvHtmlEncode(a[0])); }
Variant CollectCommon::DvHTMLCode(Args a) { return Variant(TextCleaners::dvHtmlCode(a[0])); }
Variant CollectCommon::NoHtml(Args a) { return Variant(TextCleaners::noHtml(a[0])); }
Variant CollectCommon::CleanContent(Args a) { return Variant(cms::ContentCleaner::clean(a[0].text())); }

// The channel is converted in the caller's variable before the query; the second argument is
// handed on as a Variant, without conversion here.
Variant CollectCommon::GetTemplate(Args a) {
  return Variant(CollectPickers::templateOptions(db(), number(a[0]), a[1]));
}

// Writes the script straight to the page, so it must be called at the point of the page where the
// script belongs.
Variant CollectCommon::GetSpecialList(Args) {
  write(CollectPickers::specialArrayScript(db(), services()));
  return {};
}

Variant CollectCommon::GetClassList(Args) {
  write(CollectPickers::classArrayScript(db(), services()));
  return {};
}

Variant CollectCommon::ShowChannelName(Args a) { return Variant(CollectPickers::channelName(db(), number(a[0]))); }

Variant CollectCommon::ShowChannelOption(Args a) {
  return Variant(CollectPickers::channelOptions(db(), number(a[0])));
}

Variant CollectCommon::ShowClassName(Args a) {
  return Variant(CollectPickers::className(db(), number(a[0]), a[1].text()));
}

// Unlike the channel, class and item name members, this one writes its name to the page, and so
// escapes it here; calling it inside an expression yields only an empty Variant.
Variant CollectCommon::ShowSpecialName(Args a) {
  write(text::htmlEncode(CollectPickers::specialName(db(), number(a[0]), a[1].text())));
  return {};
}

Variant CollectCommon::ShowClassOption(Args a) {
  write(CollectPickers::classOptions(db(), number(a[0]), a[1].text()));
  return {};
}

Variant CollectCommon::ShowSpecialOption(Args a) {
  write(CollectPickers::specialSelect(db(), number(a[0]), a[1].text()));
  return {};
}

Variant CollectCommon::ShowTemplateOption(Args a) {
  // Separate declarators convert from left to right, whereas the order of function arguments is
  // unspecified. A bad channel is thus reported before a bad type or id, and all of them before
  // any query or output.
  const long channel = number(a[0]), type = number(a[1]), id = number(a[2]);
  write(CollectPickers::templateSelect(db(), channel, type, id));
  return {};
}

Variant CollectCommon::ShowItemName(Args a) {
  return Variant(CollectPickers::itemName(connectionOf(a[1]), number(a[0])));
}

Variant CollectCommon::ShowItemOption(Args a) {
  // An empty text means no item is chosen and becomes 0 without touching the caller's variable;
  // passing it through number() would raise.
  const long id = a[0].text().empty() ? 0 : number(a[0]);
  return Variant(CollectPickers::itemSelect(connectionOf(a[1]), id));
}

// The four message members differ only in the page they ask for; each writes it out and returns an
// empty Variant.
Variant CollectCommon::WriteErrMsg(Args a) {
  write(CollectMessages::errorPage(a[0].text()));
  return {};
}
Variant CollectCommon::WriteSucced(Args a) {
  write(CollectMessages::successPage(a[0].text()));
  return {};
}
Variant CollectCommon::WriteCollectSucced(Args a) {
  write(CollectMessages::runFinishedPage(a[0].text()));
  return {};
}
Variant CollectCommon::WriteCollectSuccedStart(Args a) {
  write(CollectMessages::barePage(a[0].text()));
  return {};
}

}  // namespace qw::collect
