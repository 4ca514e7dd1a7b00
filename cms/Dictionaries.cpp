/*
 * Holds the constant rows from which the dictionary pages take what differs between one list and
 * another. A page is built with a DictionaryId, gets its row through dictionary and keeps a
 * reference to it, so the same page code serves keywords as well as origins, authors and editors.
 * The delete page that the last three share in a channel knows its list only from a page name and
 * finds the row through originListByPage. Nothing here changes at run time, so requests share the
 * table without copying or locking.
 */
#include "cms/Dictionaries.h"

#include "host/text/AsciiText.h"

namespace qw::cms {

namespace {

using enum DictionaryKind;
using enum ListCell;

// The rows stand in the order of DictionaryId, because dictionary indexes by the enumerator's
// value. Initializers are positional, so a field added in the middle of Dictionary needs a value
// at the same place in each row. originType follows kind: -1 for KeyWord, 0 for Origin, 1 for
// Author, 2 for Editor. A cell whose kind is Uses or LastUse has an empty column name and is
// computed by the list page from itemTable, so a row with those kinds must name that table. Page
// names end in .asp, as each page derives its class name by cutting four characters.
constexpr Dictionary kLists[] = {
    {1, KeyWord, -1, "QWA20001", "Article_KeyWordList.asp", "Article_KeyWordAdd.asp", "Article_KeyWordDel.asp",
     "QW_Article", "关键字管理", "../Common/ArticleKeyWordFunction.JS",
     {"关键字", "使用频率(次)", "最后使用时间", "添加时间"}, {"", "", "AddDate"}, {Uses, LastUse, Column},
     "KeyWordID", "EditKeyWord", "../Images/key.gif", 20, "个关键字",
     "关键字", "KeyWordForm", "编辑关键字", "新增关键字", "关键字：", "关键字：", "", "请输入关键字!",
     "数据库中已存在该关键字!", "关键字", "关键字修改成功!", "文章管理中心", "关键字管理", "KeyWordPAGE",
     "KeyWordPage"},
    {1, Origin, 0, "QWA20002", "Article_OriginList.asp", "Article_OriginAdd.asp", "Article_OriginDel.asp", "",
     "来源管理", "../Common/ArticleOriginFunction.JS", {"来源名称", "单位名称", "连接地址", "添加时间"},
     {"UnitName", "HomePage", "AddDate"}, {Column, Column, Column}, "OriginID", "EditOrigin",
     "../Images/Origin.gif", 20, "个来源",
     "来源管理", "OriginForm", "编辑来源", "新增来源", "来源名称：", "来源名称：", "", "请输入来源名称!",
     "数据库中已存在该来源名称!", "来源", "来源修改成功!", "文章管理中心", "来源管理", "OriginPAGE", "OriginPage"},
    {1, Author, 1, "QWA20003", "Article_AuthorList.asp", "Article_AuthorAdd.asp", "Article_OriginDel.asp", "",
     "作者管理", "../Common/ArticleAuthorFunction.JS", {"作者姓名", "作者性别", "电子邮箱", "添加时间"},
     {"Sex", "Email", "AddDate"}, {Column, Column, Column}, "AuthorID", "EditAuthor", "../Images/Author.gif", 22,
     "位作者",
     "来源管理", "AuthorForm", "编辑作者", "新增作者", "作者姓名：", "作者姓名：", "作者性别：", "请输入作者姓名!",
     "数据库中已存在该作者!", "作者", "作者修改成功!", "文章管理中心", "作者管理", "AuthorPAGE", "AuthorPage"},
    {1, Editor, 2, "QWA20004", "Article_EditorList.asp", "Article_EditorAdd.asp", "Article_OriginDel.asp", "",
     "责任编辑管理", "../Common/ArticleEditorFunction.JS", {"责任编辑姓名", "性别", "电子邮箱", "添加时间"},
     {"Sex", "Email", "AddDate"}, {Column, Column, Column}, "EditorID", "EditEditor", "../Images/Editor.gif", 20,
     "位",
     "责任编辑管理", "EditorForm", "修改责任编辑", "新增责任编辑", "姓名：", "姓 名：", "性 别：", "请输入姓名!",
     "数据库中已存在该责任编辑!", "责任编辑", "责任编辑修改成功!", "文章管理中心", "责任编辑管理", "EDITORPAGE",
     "EditorPage"},
    {2, KeyWord, -1, "QWP20001", "Picture_KeyWordList.asp", "Picture_KeyWordAdd.asp", "Picture_KeyWordDel.asp",
     "QW_Photo", "关键字管理", "../Common/PictureKeyWordFunction.JS",
     {"关键字", "使用频率(次)", "最后使用时间", "添加时间"}, {"", "", "AddDate"}, {Uses, LastUse, Column},
     "KeyWordID", "EditKeyWord", "../Images/key.gif", 20, "个关键字",
     "关键字", "KeyWordForm", "编辑关键字", "新增关键字", "关键字：", "关键字：", "", "请输入关键字!",
     "数据库中已存在该关键字!", "关键字", "关键字修改成功!", "图片管理中心", "关键字管理", "PictureKeyWordPAGE",
     "PictureKeyWordPage"},
    {2, Origin, 0, "QWP20002", "Picture_OriginList.asp", "Picture_OriginAdd.asp", "Picture_OriginDel.asp", "",
     "来源管理", "../Common/PictureOriginFunction.JS", {"来源名称", "单位名称", "连接地址", "添加时间"},
     {"UnitName", "HomePage", "AddDate"}, {Column, Column, Column}, "OriginID", "EditOrigin",
     "../Images/Origin.gif", 20, "个来源",
     "来源管理", "OriginForm", "编辑来源", "新增来源", "来源名称：", "来源名称：", "", "请输入来源名称!",
     "数据库中已存在该来源名称!", "来源", "来源修改成功!", "图片管理中心", "来源管理", "PictureOriginPAGE",
     "PictureOriginPage"},
    {2, Author, 1, "QWP20003", "Picture_AuthorList.asp", "Picture_AuthorAdd.asp", "Picture_OriginDel.asp", "",
     "作者管理", "../Common/PictureAuthorFunction.JS", {"作者姓名", "作者性别", "电子邮箱", "添加时间"},
     {"Sex", "Email", "AddDate"}, {Column, Column, Column}, "AuthorID", "EditAuthor", "../Images/Author.gif", 22,
     "位作者",
     "来源管理", "AuthorForm", "编辑作者", "新增作者", "作者姓名：", "作者姓名：", "作者性别：", "请输入作者姓名!",
     "数据库中已存在该作者!", "作者", "作者修改成功!", "图片管理中心", "作者管理", "PictureAuthorPAGE",
     "PictureAuthorPage"},
    {3, KeyWord, -1, "QWD20001", "Down_KeyWordList.asp", "Down_KeyWordAdd.asp", "Down_KeyWordDel.asp",
     "QW_DownLoad", "关键字管理", "../Common/DownKeyWordFunction.JS",
     {"关键字", "使用频率(次)", "最后使用时间", "添加时间"}, {"", "", "AddDate"}, {Uses, LastUse, Column},
     "KeyWordID", "EditKeyWord", "../Images/key.gif", 20, "个关键字",
     "关键字", "KeyWordForm", "编辑关键字", "新增关键字", "关键字：", "关键字：", "", "请输入关键字!",
     "数据库中已存在该关键字!", "关键字", "关键字修改成功!", "下载管理中心", "关键字管理", "DownKeyWordPAGE",
     "DownKeyWordPage"},
    {3, Origin, 0, "QWD20002", "Down_OriginList.asp", "Down_OriginAdd.asp", "Down_OriginDel.asp", "",
     "来源管理", "../Common/DownOriginFunction.JS", {"来源名称", "单位名称", "连接地址", "添加时间"},
     {"UnitName", "HomePage", "AddDate"}, {Column, Column, Column}, "OriginID", "EditOrigin",
     "../Images/Origin.gif", 20, "个来源",
     "来源管理", "OriginForm", "编辑来源", "新增来源", "来源名称：", "来源名称：", "", "请输入来源名称!",
     "数据库中已存在该来源名称!", "来源", "来源修改成功!", "下载管理中心", "来源管理", "DownOriginPage",
     "DownOriginPage"},
    {3, Author, 1, "QWD20003", "Down_AuthorList.asp", "Down_AuthorAdd.asp", "Down_OriginDel.asp", "",
     "作者管理", "../Common/DownAuthorFunction.JS", {"作者姓名/开发商", "作者性别", "电子邮箱", "添加时间"},
     {"Sex", "Email", "AddDate"}, {Column, Column, Column}, "AuthorID", "EditAuthor", "../Images/Author.gif", 22,
     "位作者/开发商",
     "来源管理", "AuthorForm", "编辑作者/开发商", "新增作者/开发商", "作者姓名/开发商：", "作者姓名/开发商：", "作者性别：",
     "请输入作者姓名!", "数据库中已存在该作者!", "作者", "作者修改成功!", "下载管理中心", "作者/开发商管理", "DownAuthorPage",
     "DownAuthorPage"},
};

}  // namespace

// The span covers static storage, so it and the rows stay valid for the whole run.
std::span<const Dictionary> dictionaries() { return kLists; }

// There is no search and no range test: the enumerator is the index, so an id needs its row in the
// same place. PictureKeyWord is 4 and gives the fifth row, the one with right QWP20001.
const Dictionary& dictionary(DictionaryId id) { return kLists[static_cast<size_t>(id)]; }

// Channel and kind must fit as well as the page name. For channel 1, article_authorlist.asp gives
// the Author row, while the same name for channel 2, or the keyword page of channel 1, gives
// nullptr, which the caller must test.
const Dictionary* originListByPage(int channel, std::string_view listPage) {
  for (const Dictionary& l : kLists)
    if (l.channel == channel && l.kind != KeyWord && text::equalsNoCase(l.listPage, listPage))
      return &l;
  return nullptr;
}

}  // namespace qw::cms
