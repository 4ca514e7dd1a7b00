// Dictionaries: the table of the channels' pick lists (keywords, origins,
// authors, editors) that one set of dictionary pages serves, one row per
// list of one channel: its code, right, pages, scripts, captions, page size
// and toolbar modes. The list, form and delete pages (DictionaryList,
// DictionaryForm, DictionaryDel) are written once over a row.
//
// Keywords live in QW_KeyWords; origins (type 0), authors (1) and editors
// (2) in QW_Origin, told apart by OriginType.
//
// The table is constant data. Rows exist for the lists whose pages are
// built: the article channel's four lists, the picture and download
// channels' three each.
#pragma once

#include <span>
#include <string_view>

namespace qw::cms {

enum class DictionaryKind { KeyWord, Origin, Author, Editor };

// The lists that have pages, in table order.
enum class DictionaryId {
  ArticleKeyWord,
  ArticleOrigin,
  ArticleAuthor,
  ArticleEditor,
  PictureKeyWord,
  PictureOrigin,
  PictureAuthor,
  DownKeyWord,
  DownOrigin,
  DownAuthor,
};

// The four cells of a list row after the first (the name): a column of the
// row, or the keyword's use figures.
enum class ListCell { Column, Uses, LastUse };

struct Dictionary {
  int channel;                 // the channel whose entries the list shows
  DictionaryKind kind;
  int originType;              // QW_Origin.OriginType; -1 for keywords
  std::string_view right;      // "QWA20001"
  std::string_view listPage;   // "Article_KeyWordList.asp"
  std::string_view formPage;   // "Article_KeyWordAdd.asp"
  std::string_view deletePage; // "Article_KeyWordDel.asp" (origin lists share "Article_OriginDel.asp")
  std::string_view itemTable;  // keywords: the table whose KeyWords column the use figures count
  // The list.
  std::string_view listTitle;  // "关键字管理"
  std::string_view listScript; // "../Common/ArticleKeyWordFunction.JS"
  std::string_view headers[4];
  std::string_view cells[3];   // columns of cells 2-4 ("" where `cellKinds` says otherwise)
  ListCell cellKinds[3];
  std::string_view rowAttr;    // "KeyWordID"
  std::string_view editCall;   // "EditKeyWord"
  std::string_view icon;       // "../Images/key.gif"
  int pageSize;
  std::string_view unit;       // "个关键字"
  // The form and its saves.
  std::string_view formTitle;  // the form page's title
  std::string_view formName;   // "KeyWordForm"
  std::string_view editCaption, addCaption;          // the heading bar
  std::string_view nameCaptionEdit, nameCaptionAdd;  // before the name field
  std::string_view sexCaption;                       // authors and editors
  std::string_view emptyName;  // "请输入关键字!"
  std::string_view takenName;  // "数据库中已存在该关键字!"
  std::string_view addedWord;  // "关键字": "<word>增加成功,继续添加吗?"
  std::string_view editedText; // "关键字修改成功!"
  std::string_view centre;     // "文章管理中心": the breadcrumb's first step
  std::string_view crumb;      // "关键字管理": the breadcrumb's list step
  std::string_view symbolAfterAdd, symbolAfterEdit;  // toolbar modes after a save
};

// Every list, article channel first.
std::span<const Dictionary> dictionaries();
// The row of `id`.
const Dictionary& dictionary(DictionaryId id);
// The list of `channel` whose page is `listPage` (any case) and whose
// entries are QW_Origin rows; nullptr for any other page (the shared
// delete page's Url).
const Dictionary* originListByPage(int channel, std::string_view listPage);

// A dictionary page (DictionaryList, DictionaryForm, DictionaryDel) of one
// list, for a row of a module's page table:
// &make<DictionaryPageOf<DictionaryList, DictionaryId::ArticleKeyWord>>.
template <class Page, DictionaryId Id>
class DictionaryPageOf : public Page {
 public:
  DictionaryPageOf() : Page(Id) {}
};

}  // namespace qw::cms
