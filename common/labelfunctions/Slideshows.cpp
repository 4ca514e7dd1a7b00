/*
 * Writes a self-contained JavaScript slideshow for articles or for pictures. The two label methods
 * translate their positional parameters into a Show and a folder condition, and render does the
 * rest from a SlideKind that names the table, the picture column and the fixed conditions. The
 * generated script defines its functions, creates one slideshow object, adds an item per row and
 * starts it. No matching row means no script at all.
 */
#include "common/labelfunctions/Slideshows.h"

#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// The first value is a suffix for all script names, so an article slideshow (SlidePic) and a
// picture slideshow (SlidePic1) can stand on one page without replacing each other's functions.
const SlideKind kArticles{"", "QW_Article", "PicUrl", "Verific = 1 AND DelTF = 0 AND PicNews = 1 AND Slide = 1", true};
const SlideKind kPictures{"1", "QW_Photo", "PhotoUrl", "Verific = 1 AND DelTF = 0 AND Slide = 1", false};

std::string js(std::string_view s) { return text::jsMarkupEncode(s); }

}  // namespace

const SlideKind& Slideshows::articles() { return kArticles; }
const SlideKind& Slideshows::pictures() { return kPictures; }

std::string Slideshows::render(const SlideKind& kind, const Show& s) {
  // The alias Picture lets the row loop read one field name for both tables. The title style
  // columns are selected for articles only, and the loop reads them only for that kind.
  std::string columns = std::string(kind.picture) + " AS Picture, Tid, Title, Fname" +
                        (kind.articles ? ", TitleType, TitleFontColor, TitleFontType" : "");
  std::string sql = "SELECT " + columns + " FROM " + std::string(kind.table) + " WHERE " + std::string(kind.conditions);
  // The extra conditions carry the placeholders for s.params, so both lists must be filled
  // together and in the same order.
  for (const auto& w : s.where) sql += " AND " + w;
  sql += " ORDER BY AddDate DESC LIMIT " + std::to_string(s.limit);
  auto rs = r_.db().query(sql, s.params);
  if (rs->eof()) return "";

  const std::string n = "SlidePic" + std::string(kind.suffix), item = "NewSlide" + std::string(kind.suffix);
  const std::string sfx(kind.suffix);
  const std::string& target = s.openTypeStr;
  std::string out;
  auto line = [&](const std::string& l) { out += l + "\r\n"; };
  line("<Script Language=\"JavaScript\">");
  line("<!--");
  line("function " + n +
       "(ID) {this.ID=ID; this.Width=0;this.Height=0; this.TimeOut=5000; this.Effect=23; this.TitleLen=0; "
       "this.PicNum=-1; this.Img=null; this.Url=null; this.Title=null; this.AllPic=new Array(); this.Add=AddSlidePic" +
       sfx + "; this.Show=ShowSlidePic" + sfx + "; this.LoopShow=LoopShowSlidePic" + sfx + ";}");
  line("function " + item + "() {this.ImgUrl=\"\"; this.LinkUrl=\"\"; this.Title=\"\";}");
  line("function AddSlidePic" + sfx + "(SP) {this.AllPic[this.AllPic.length] = SP;}");
  line("function ShowSlidePic" + sfx + "() {");
  line("if(this.AllPic[0] == null) return false;");
  line("document.write('<div align=\"center\"><a id=\"Url' + this.ID + '\" href=\"\"" + js(target) +
       "><img id=\"Img' + this.ID + '\" style=\"width:' + this.Width + '; height:' + this.Height + '; filter: "
       "revealTrans(duration=2,transition=23);\" src=\"javascript:null\" border=\"0\"></a>');");
  // The title element is written only when TitleLen is not 0. Without it the lookup below finds
  // null, and the script's own test of this.Title then skips the title update.
  line("if(this.TitleLen != 0) document.write(\"<br><Div id='Title\" + this.ID + \"'></Div></div>\");");
  line("this.Img = document.getElementById(\"Img\" + this.ID);");
  line("this.Url = document.getElementById(\"Url\" + this.ID);");
  line("this.Title = document.getElementById(\"Title\" + this.ID);");
  line("this.LoopShow();");
  line("}");
  line("function LoopShowSlidePic" + sfx + "() {");
  // PicNum starts at -1, so the first call shows item 0; with three items the sequence is 0, 1, 2,
  // 0.
  line("if(this.PicNum<this.AllPic.length-1) this.PicNum++ ;");
  line("else this.PicNum=0;");
  line("this.Img.filters.revealTrans.Transition=this.Effect;");
  // The transition has to capture the old picture before src changes and play afterwards, so these
  // three steps cannot be reordered.
  line("this.Img.filters.revealTrans.apply();");
  line("this.Img.src=this.AllPic[this.PicNum].ImgUrl;");
  line("this.Img.filters.revealTrans.play();");
  line("this.Url.href=this.AllPic[this.PicNum].LinkUrl;");
  line("if(this.Title) this.Title.innerHTML='<a href=\"'+this.AllPic[this.PicNum].LinkUrl+'\" " + js(target) +
       ">'+this.AllPic[this.PicNum].Title+'</a>';");
  line("this.Img.timer=setTimeout(this.ID+\".LoopShow()\",this.TimeOut);");
  line("}");
  // The object must be a global variable named like its ID, because the timer runs the text
  // ID.LoopShow(). The variable takes over the constructor's name, which works since the
  // constructor runs before the assignment.
  line("var " + n + " = new " + n + "(\"" + n + "\");");
  auto number = [](const Variant& v) { return v.text(); };  // the label's own values, as written
  line(n + ".Width    = " + number(s.width) + ";");
  line(n + ".Height   = " + number(s.height) + ";");
  line(n + ".TimeOut  = " + number(s.changeTime) + ";");
  line(n + ".Effect   = 23;");
  // In the script TitleLen only says whether a title is shown. The actual shortening is done here
  // on the server, with s.titleLen.
  line(n + ".TitleLen = " + (LabelValues::flag(s.showTitle) ? "1;" : "0;"));
  FolderAddresses folders(r_);
  std::string css = Formatting::css(s.titleCss.text()), tid, path;
  bool cached = false;
  bool decorate = kind.articles && LabelValues::flag(s.showPicFlag);
  for (; !rs->eof(); rs->moveNext()) {
    std::string t = trimmedText(rs->field("Tid"));
    // The folder path is looked up again only when Tid differs from the row before. The separate
    // flag is needed because an empty Tid in the first row would equal the initial value and skip
    // the lookup.
    if (!cached || t != tid) {
      cached = true;
      tid = t;
      path = folders.folderPath(t, false);
    }
    std::string title = rs->field("Title").text(), shown;
    if (kind.articles)
      shown = Formatting::articleTitle(title, s.titleLen, decorate, rs->field("TitleType"), rs->field("TitleFontColor"),
                                       rs->field("TitleFontType"));
    else
      shown = Formatting::shortTitle(Variant(title), s.titleLen);
    line("var NewItem = new " + item + "();");
    line("NewItem.ImgUrl = '" + text::jsUrlEncode(
                                   text::scriptlessAddress(LabelValues::pictureAddress(r_.siteDomain(), rs->field("Picture")))) +
         "';");
    line("NewItem.LinkUrl= '" + text::jsUrlEncode(text::scriptlessAddress(path + rs->field("Fname").text())) + "';");
    // The span is put together first and escaped as a whole, since the script receives it as a
    // string and later writes it out as HTML.
    line("NewItem.Title = '" + js("<span" + css + ">" + shown + "</span>") + "';");
    line(n + ".Add(NewItem);");
  }
  // Show must follow the last Add: it returns at once when the list has no first item.
  line(n + ".Show();");
  line("//-->");
  line("</Script>");
  return out;
}

// FolderID, IncludeSubClass, PicWidth, PicHeight, ArticleListNumber,
// OpenType, ShowTitle, ShowPicFlag, TitleLen, TitleCss, ChangeTime.
Variant Slideshows::GetSlideArticle(Args a) {
  FolderScope scope = FolderAddresses(r_).scope(a[0], a[1]);
  // The values are matched to the fields of Show by position. The two empty braces are the
  // conditions and their parameters, filled below when the scope is not the whole site.
  Show s{a[2], a[3], a[6], a[7], a[8], a[9], a[10], RefreshFunction::openTypeAttr(a[5]), {}, {}, LabelValues::count(a[4])};
  if (!scope.whole) {
    s.where.push_back(scope.sql);
    s.params = scope.params;
  }
  return Variant(render(kArticles, s));
}

// FolderID, IncludeSubClass, PicWidth, PicHeight, PictureListNumber,
// OpenType, ShowTitle, TitleLen, TitleCss, ChangeTime.
Variant Slideshows::GetSlidePicture(Args a) {
  FolderScope scope = FolderAddresses(r_).scope(a[0], a[1]);
  // This label has no ShowPicFlag parameter, so false takes its place, and from there on the
  // argument numbers are one lower than in GetSlideArticle.
  Show s{a[2], a[3], a[6], Variant(false), a[7], a[8], a[9], RefreshFunction::openTypeAttr(a[5]), {}, {},
         LabelValues::count(a[4])};
  if (!scope.whole) {
    s.where.push_back(scope.sql);
    s.params = scope.params;
  }
  return Variant(render(kPictures, s));
}

}  // namespace qw::common
