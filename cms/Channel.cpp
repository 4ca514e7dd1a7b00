/*
 * Holds the channel table and the lookups on it, each stricter than the one before: any row, an
 * open row or null, an open row or an error. The results point into constant static data, so
 * callers may keep them and never free them.
 */
#include "cms/Channel.h"

#include <string>

#include "host/core/Error.h"

namespace qw::cms {

namespace {

// The rows are filled by position, so a new member of Channel must be added at the same place in
// each row, or at the end with a default. The article row stops at copyColumns and takes the
// defaults: comments are deleted and pages split at "[NextPage]". The picture and download rows
// set deletesComments to false. In the list columns, 1 or 0 stands in for a missing column, so
// that all three open channels select eleven values in the same order.
constexpr Channel kChannels[] = {
    {1, true, "Article", "Article_", "文章", "栏目", "频道", "文章中心", "QW_Article", "NewsID", "Tid",
     "ArticlePower", "ArticleDir", "QWSTM10001", "QWRF10002",
     {"QWA10001", "QWA10002", "QWA10003", "QWA10004", "QWA10005", "QWA10006", "QWA10008", "QWA10009", "QWA10010",
      "QWA10011", "QWA10012", "QWA10013", "QWA10014", "QWA10015", "QWA10016", "QWA10017", "QWA10018"},
     "ArticleInput", "ArticleContent",
     "Title, SubTitle, ArticleInput, AddDate, PicNews, Verific, Recommend, Popular, Strip, Rolls, Slide",
     {"Title|SubTitle", "ArticleContent", "KeyWords", "Author", "ArticleInput"},
     "TitleType, TitleFontColor, TitleFontType, SubTitle, ArticleContent, Changes, PicNews, PicUrl, Recommend, "
     "Rolls, Strip, Popular, Verific, SpecialID, KeyWords, Author, Origin, Editor, AddDate, Rank, Slide, Comment, "
     "BeyondSavePic, TemplateID, Hits, ArticleFsoType, ArticleInput, RefreshTF"},
    {2, true, "Picture", "Picture_", "图片", "目录", "频道", "图片中心", "QW_Photo", "PicID", "Tid",
     "PicturePower", "PicDir", "QWSTM10002", "QWRF10003",
     {"QWP10001", "", "QWP10003", "QWP10004", "", "QWP10006", "", "QWP10009", "QWP10010", "QWP10011", "QWP10012",
      "QWP10013", "QWP10014", "QWP10015", "QWP10016", "QWP10017", "QWP10018"},
     "PictureInput", "PictureContent",
     "Title, PhotoUrl, PictureInput, AddDate, 1, Verific, Recommend, Popular, Strip, Rolls, Slide",
     {"Title", "PictureContent", "KeyWords", "Author", "PictureInput"},
     "PhotoUrl, PicUrls, PictureContent, Recommend, Rolls, Strip, Popular, Verific, Comment, Slide, BeyondSavePic, "
     "KeyWords, Author, Origin, AddDate, Rank, TemplateID, Hits, HitsByDay, HitsByWeek, HitsByMonth, "
     "PictureFsoType, PictureInput, RefreshTF",
     false, "PicUrls", "|||", true},
    {3, true, "DownLoad", "Down_", "下载", "目录", "频道", "下载中心", "QW_DownLoad", "DownID", "Tid",
     "DownLoadPower", "DownDir", "QWSTM10003", "QWRF10004",
     {"QWD10001", "", "QWD10003", "QWD10004", "", "QWD10006", "", "QWD10009", "QWD10010", "QWD10011", "QWD10012",
      "QWD10013", "QWD10014", "QWD10015", "QWD10016", "QWD10017", "QWD10018"},
     "DownInput", "DownContent",
     "Title, DownVersion, DownInput, AddDate, 0, Verific, Recommend, Popular, 0, 0, 0",
     {"Title", "DownContent", "KeyWords", "Author", "DownInput"},
     "DownVersion, DownLB, DownYY, DownSQ, DownPT, DownSize, YSDZ, ZCDZ, JYMM, PhotoUrl, BigPhoto, DownContent, "
     "FlagUrl, DownUrls, Recommend, Popular, Verific, Comment, KeyWords, Author, Origin, AddDate, Rank, TemplateID, "
     "Hits, HitsByDay, HitsByWeek, HitsByMonth, DownFsoType, DownInput, RefreshTF",
     false, "", "", false, "DownID", true},
    {4, false, "Shop", "Shop_", "商品", "", "", "商城中心", "", "", "", "", "", "", "", {}, "", "", "", {}, ""},
};

}  // namespace

std::span<const Channel> channels() { return kChannels; }

// The number stays a long, so an out-of-range request value is not cut down to a valid one. 4
// finds the closed shop row, 5 gives nullptr.
const Channel* channel(long number) {
  for (const auto& c : kChannels)
    if (c.number == number) return &c;
  return nullptr;
}

const Channel* openChannel(long number) {
  const Channel* c = channel(number);
  // The null test must come first: an unknown number has no row whose open flag could be read.
  return c && c->open ? c : nullptr;
}

const Channel& requiredOpenChannel(long number) {
  const Channel* c = openChannel(number);
  // A closed channel and an unknown one raise the same error, so the reference returned below is
  // always to an open row.
  if (!c) raise(err::InvalidProcedureCall, "channel " + std::to_string(number) + " has no pages", "cms::Channel");
  return *c;
}

}  // namespace qw::cms
