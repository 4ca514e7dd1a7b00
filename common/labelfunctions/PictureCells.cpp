/*
 * Turns rows of the picture-group table or the article table into ready HTML pieces for picture
 * blocks. A caller builds one object per list, gets a recordset from query, then calls row, and
 * summary if it wants one, for the record the cursor stands on; moving the cursor is the caller's
 * job. The chosen PictureKind supplies the table and column names, and query gives the picture and
 * content columns common names so that both tables are read alike.
 */
#include "common/labelfunctions/PictureCells.h"

#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {
const PictureKind kGroups{"QW_Photo", "PhotoUrl", "PictureContent", "Verific = 1 AND DelTF = 0", false};
const PictureKind kArticles{"QW_Article", "PicUrl", "ArticleContent", "Verific = 1 AND DelTF = 0 AND PicNews = 1", true};
}  // namespace

const PictureKind& PictureCells::groups() { return kGroups; }
const PictureKind& PictureCells::articles() { return kArticles; }

// Width and height are escaped once here, so row can paste them straight into attributes. Only a
// reference to the kind is kept, so a kind passed in must outlive the object.
PictureCells::PictureCells(RefreshFunction& r, const Variant& width, const Variant& height, std::string openTypeStr,
                           const Variant& titleLen, const Variant& titleCss, const PictureKind& kind)
    : r_(r),
      kind_(kind),
      folders_(r),
      width_(text::attrEncode(width.text())),
      height_(text::attrEncode(height.text())),
      openTypeStr_(std::move(openTypeStr)),
      css_(Formatting::css(titleCss.text())),
      titleLen_(titleLen) {}

std::shared_ptr<db::Recordset> PictureCells::query(const std::vector<std::string>& where,
                                                   const std::vector<Variant>& params, std::string_view order,
                                                   long limit) {
  std::string sql = "SELECT Tid, Title, Fname, " + std::string(kind_.picture) + " AS Picture, " +
                    std::string(kind_.content) + " AS Content, AddDate" +
                    (kind_.articles ? ", TitleType, TitleFontColor, TitleFontType" : "") + " FROM " +
                    std::string(kind_.table) + " WHERE " + std::string(kind_.filter);
  // Conditions are joined as SQL text while their values are bound by position, so params must
  // follow the order of the placeholders in where.
  for (const auto& w : where) sql += " AND " + w;
  if (!order.empty()) sql += " ORDER BY " + std::string(order);
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  return r_.db().query(sql, params);
}

PictureCells::Row PictureCells::row(const db::Recordset& rs) {
  std::string tid = trimmedText(rs.field("Tid"));
  // Only the last folder is remembered: Tids 5, 5, 7, 5 cost three lookups. cached_ keeps a first
  // row with an empty Tid from passing as already looked up.
  if (!cached_ || tid != tid_) {
    cached_ = true;
    tid_ = tid;
    path_ = folders_.folderPath(tid, false);
  }
  Row r;
  std::string stored = rs.field("Title").text(), whole = text::attrEncode(stored), shown, attr = whole;
  if (kind_.articles) {
    std::string title = stored;
    shown = Formatting::articleTitle(title, titleLen_, false, rs.field("TitleType"), rs.field("TitleFontColor"),
                                     rs.field("TitleFontType"));
    // Taken after articleTitle has run, since the attribute is to hold the title as that call
    // leaves it, not the stored one.
    attr = title;
  } else {
    shown = Formatting::shortTitle(Variant(stored), titleLen_);
  }
  r.address = path_ + rs.field("Fname").text();
  std::string href = text::addressEncode(r.address);
  r.thumbnail = "<a href=\"" + href + "\"" + openTypeStr_ + " title=\"" + whole + "\"><Img Src=\"" +
                text::addressEncode(LabelValues::pictureAddress(r_.siteDomain(), rs.field("Picture"))) +
                "\" border=\"0\" width=\"" + width_ + "\" height=\"" + height_ + "\" align=\"absmiddle\"></a>";
  r.titleLink = "<a" + css_ + " href=\"" + href + "\"" + openTypeStr_ + " title=\"" + attr + "\">" + shown + "</a>";
  return r;
}

std::string PictureCells::summary(const db::Recordset& rs, const Variant& width) const {
  return Formatting::summary(rs.field("Content").text(), width, true);
}

}  // namespace qw::common
