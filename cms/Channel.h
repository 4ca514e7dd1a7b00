// Channel: what the system knows of each content channel, in one table —
// its number, tables and columns, rights codes per operation, words, upload
// folder setting and console pages. Every page that branches on a channel
// reads its row here, so a channel page of one engine is a row, not a copy.
//
// Channels 1-3 (articles, pictures, downloads) have folders, items and
// pages; channel 4 (the shop) is closed: a menu entry with a row here so
// that lookups of its number answer, and no pages.
//
// The table is constant data (no code runs when a module loads it). A code
// the channel does not grant (the picture channel has no folder-edit codes)
// is "".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qw::cms {

// The rights codes of the operations on a channel's folders and items.
struct ChannelRights {
  std::string_view addTop, editTop, deleteTop;  // folders of the first level
  std::string_view addSub, editSub, deleteSub;  // folders below it
  std::string_view addToSpecial, verify, unverify, search;
  std::string_view addItem, editItem, deleteItem, preview, upload, paste, comments;
};

struct Channel {
  int number;                    // ChannelID: 1 articles, 2 pictures, 3 downloads, 4 shop
  bool open;                     // has folders, items and pages (false for the shop)
  std::string_view name;         // "Article": the console folder /admin/<name>/
  std::string_view pagePrefix;   // "Article_": the console pages' names begin so
  std::string_view itemWord;     // "文章": what an item is called
  std::string_view folderWord;   // "栏目": what a folder below the first level is called
  std::string_view topWord;      // "频道": what a first-level folder is called
  std::string_view centreWord;   // "文章中心": the channel as the console names it
  std::string_view itemTable;    // "QW_Article"
  std::string_view keyColumn;    // "NewsID": the item key
  std::string_view folderColumn; // "Tid": the item's folder (a QW_Class ID)
  std::string_view sessionRight; // "ArticlePower": the Session value of the channel right
  std::string_view dirField;     // "ArticleDir": the configuration field of the published folder
  std::string_view settingsCode; // "QWSTM10001": the right to change the channel's settings
  std::string_view publishCode;  // "QWRF10002": the right to publish the channel
  ChannelRights rights;
  // The engines' columns of the item table (written into SQL by the
  // engines; constants, never request values):
  std::string_view inputColumn;    // "ArticleInput": who entered the item
  std::string_view contentColumn;  // "ArticleContent": the item's text
  // The browser's item columns after key and folder, in the list row's
  // order: title, subtitle (a picture group's thumbnail), input, date,
  // picture mark, Verific and the five marks (a channel without one
  // selects a constant).
  std::string_view listColumns;
  // What a search type 0-4 looks in: columns joined by "|" (any may match).
  std::string_view searchColumns[5];
  // The columns an item copy takes unchanged from its source (besides key,
  // Title, Tid, Fname, DelTF and OrderID), comma-separated.
  std::string_view copyColumns;
  // Whether deleting items and folders also deletes their comments (and a
  // deleted folder's special topics); the picture channel leaves them.
  bool deletesComments = true;
  // Where an item's pages are counted: the column (empty: contentColumn)
  // and the mark between two pages in it; an item has one page more than
  // marks ("[NextPage]" in an article's text, "|||" between a picture
  // group's pictures).
  std::string_view pagesColumn = "";
  std::string_view pageMark = "[NextPage]";
  // Whether the item delete's refusal shows the list of the first chosen
  // item's folder (else the list without a folder). The right is tested
  // before anything is deleted either way.
  bool deleteRefusalToFolder = false;
  // The request field of the preview's item key (empty: the channel's
  // name and "ID", "ArticleID"); downloads name the key column itself.
  std::string_view previewKeyField = "";
  // Whether the browser's search (a KeyWord) needs the search right too.
  bool searchNeedsRight = false;

  // The add right of a folder whose parent is `parentId` ("0": first level).
  std::string_view addFolderRight(std::string_view parentId) const {
    return parentId == "0" ? rights.addTop : rights.addSub;
  }
  // The console page `page` of the channel: pagePrefix + `page` + ".asp"
  // ("CreateFolderSave" gives "Article_CreateFolderSave.asp").
  std::string pageName(std::string_view page) const {
    return std::string(pagePrefix) + std::string(page) + ".asp";
  }
  // The column an item's pages are counted in.
  std::string_view pagesIn() const { return pagesColumn.empty() ? contentColumn : pagesColumn; }
};

// Every channel, in number order.
std::span<const Channel> channels();
// The row of `number`; nullptr when there is no such channel.
const Channel* channel(long number);
// The row of `number` among the open channels (1-3); nullptr otherwise.
const Channel* openChannel(long number);
// The same for a page made for one channel: raises 5 (invalid procedure
// call) when `number` is not an open channel.
const Channel& requiredOpenChannel(long number);

}  // namespace qw::cms
