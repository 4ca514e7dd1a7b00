// GenerationContext: what the page being generated is, as the page
// generator (Refresh) records it and the label functions (RefreshFunction)
// read it, plus the hand-backs and caches they exchange while one page is
// built.
//
// The values live in the request's item store (ScriptingContext::items()),
// never in Application values: every component of one request sees the same
// values, two requests never see each other's, and nothing outlives the
// request. A value that was never set reads as Empty (text ""). Values stay
// set for the rest of the request once a builder wrote them; the builder of
// the next page overwrites what it records.
//
// This is a view: it holds a reference to the request's context and must
// not outlive the request.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class ScriptingContext;
class NamedValues;
}  // namespace qw

namespace qw::common {

namespace gen {
// Kind of page being built: one of the kPage* texts below.
inline constexpr std::string_view kRefreshType = "RefreshType";
// The folder the page belongs to; "0" on the site home and special-topic home.
inline constexpr std::string_view kRefreshFolderID = "RefreshFolderID";
// Key of the item whose content page is built.
inline constexpr std::string_view kRefreshArticleID = "RefreshArticleID";
inline constexpr std::string_view kRefreshPictureID = "RefreshPictureID";
inline constexpr std::string_view kRefreshDownLoadID = "RefreshDownLoadID";
// The special topic being built.
inline constexpr std::string_view kCurrSpecialID = "CurrSpecialID";
// Name of the top folder whose special-topic summary is built, without its last character.
inline constexpr std::string_view kRefreshFolderName = "RefreshFolderName";
// True while a top-level folder's page is built.
inline constexpr std::string_view kRefreshChannelHomeFlag = "RefreshChannelHomeFlag";
// Hand-backs of the paged list labels: every page of the list, each ending
// with "[NextPage]". The label leaves them, the folder builder consumes and
// removes them.
inline constexpr std::string_view kPageArticleList = "PageArticleList";
inline constexpr std::string_view kPagePictureList = "PagePictureList";
inline constexpr std::string_view kPageDownLoadList = "PageDownLoadList";
// The list row cache of the renderers (cleared by Common.DelApplication).
inline constexpr std::string_view kCurrTid = "CurrTid";
inline constexpr std::string_view kCurrPath = "CurrPath";
inline constexpr std::string_view kFolderNameAndLinkStr = "FolderNameAndLinkStr";

// RefreshType values.
inline constexpr std::string_view kPageIndex = "INDEX";
inline constexpr std::string_view kPageArticleContent = "ArticleContent";
inline constexpr std::string_view kPageArticleFolder = "ArticleFolder";
inline constexpr std::string_view kPagePictureContent = "PictureContent";
inline constexpr std::string_view kPagePictureFolder = "PictureFolder";
inline constexpr std::string_view kPageDownLoadContent = "DownLoadContent";
inline constexpr std::string_view kPageDownLoadFolder = "DownLoadFolder";
inline constexpr std::string_view kPageSpecial = "Special";
inline constexpr std::string_view kPageSpecialIndex = "SpecialIndex";
inline constexpr std::string_view kPageChannelSpecial = "ChannelSpecial";
inline constexpr std::string_view kPageLinkIndex = "LinkIndex";
}  // namespace gen

class GenerationContext {
 public:
  explicit GenerationContext(ScriptingContext& ctx);

  Variant value(std::string_view name) const;
  // The value as text ("" when unset).
  std::string text(std::string_view name) const;
  void set(std::string_view name, Variant value);
  void remove(std::string_view name);

 private:
  NamedValues& items_;
};

}  // namespace qw::common
