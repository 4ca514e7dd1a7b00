// CollectCommon ("QW_Collect.CollectCommon"): the collector's service
// object, created by every collector page. Its members are the published,
// late-bound face of the engine; each forwards to the native class that
// owns the rule:
//   HttpFetch       GetHttpPage, PostHttpPage, BytesToBstr, UrlEncoding,
//                   SaveRemoteFile, CheckDir, MakeNewsDir (and IsObjInstalled)
//   MarkerCut       GetBody, GetArray, GetPaing, DefiniteUrl, CheckTheChar,
//                   JoinChar, CheckUrl
//   ContentPictures ReplaceSaveRemoteFile, ReplaceSwfFile
//   TextCleaners    FpHtmlEnCode, ScriptHtml, CreateKeyWord, UBBCode,
//                   FilterJS, dvHTMLEncode, dvHTMLCode, nohtml
//   ContentCleaner  CleanContent (what the runs, previews and the review
//                   apply last, before storing or showing collected HTML)
//   CollectPickers  GetTemplate, GetSpecialList, GetClassList,
//                   Collect_Show*_Name / _Option
//   CollectMessages WriteErrMsg, WriteSucced, WriteCollectSucced,
//                   WriteCollectSuccedStart
// Pages of this module may call those classes natively; other code goes
// through the members. Arguments are by reference unless the member says
// otherwise; GetBody and GetPaing lower-case the caller's markers,
// ReplaceSaveRemoteFile hands back the file list and may clear SaveTf,
// CreateKeyWord writes 2 into a num that is no number. The fetch, cut and
// clean members never raise; the pickers raise on a number argument that
// is not one (13). One object per request, released by OnEndPage.
#pragma once

#include "host/page/PageComponent.h"

namespace qw::collect {

class CollectCommon : public PageComponent {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "CollectCommon"; }

 private:
  Variant GetHttpPage(Args a);
  Variant BytesToBstr(Args a);
  Variant PostHttpPage(Args a);
  Variant UrlEncoding(Args a);
  Variant SaveRemoteFile(Args a);
  Variant CheckDir(Args a);
  Variant MakeNewsDir(Args a);
  Variant IsObjInstalled(Args a);
  Variant GetBody(Args a);
  Variant GetArray(Args a);
  Variant GetPaing(Args a);
  Variant DefiniteUrl(Args a);
  Variant CheckTheChar(Args a);
  Variant JoinChar(Args a);
  Variant CheckUrl(Args a);
  Variant ReplaceSaveRemoteFile(Args a);
  Variant ReplaceSwfFile(Args a);
  Variant FpHtmlEnCode(Args a);
  Variant ScriptHtml(Args a);
  Variant CreateKeyWord(Args a);
  Variant UBBCode(Args a);
  Variant FilterJS(Args a);
  Variant DvHTMLEncode(Args a);
  Variant DvHTMLCode(Args a);
  Variant NoHtml(Args a);
  Variant CleanContent(Args a);
  Variant GetTemplate(Args a);
  Variant GetSpecialList(Args a);
  Variant GetClassList(Args a);
  Variant ShowChannelName(Args a);
  Variant ShowChannelOption(Args a);
  Variant ShowClassName(Args a);
  Variant ShowSpecialName(Args a);
  Variant ShowClassOption(Args a);
  Variant ShowSpecialOption(Args a);
  Variant ShowTemplateOption(Args a);
  Variant ShowItemName(Args a);
  Variant ShowItemOption(Args a);
  Variant WriteErrMsg(Args a);
  Variant WriteSucced(Args a);
  Variant WriteCollectSucced(Args a);
  Variant WriteCollectSuccedStart(Args a);
};

}  // namespace qw::collect
