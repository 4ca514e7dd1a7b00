// ItemBrowser: the engine of the label browser "Label_Main.asp" and the
// snippet browser "JS_Main.asp" in the console's MainFrame. A browser shows
// one folder of its tree (the sub-folders first, then the items) as a grid
// of icons, 96 a page, or in search mode the items of its kind that match a
// keyword (and a date range when both dates are given). What differs
// between the two is a row of a table (BrowserKind); Label_Main and JS_Main
// are the engine over their row.
//
// Rules kept here:
// - The type (LabelType / JSType, query string only, empty meaning 0) must
//   be 0 or 1, and the right of its tree is tested before anything else is
//   written or read; any other type is refused like a missing right.
// - A page that is not a whole number, a SearchType that is not one, or
//   (searching with both dates) a date that is not one ends the request
//   with the host's error answer.
// - The folders of the level and the items are counted and then read one
//   page at a time (LIMIT/OFFSET), folders before items, folders in key
//   order and items by OrderID and key; every request value reaches SQL as
//   a bound parameter, and the search column comes from the kind's
//   allow-list.
// - Values are escaped for where they stand: script strings, attributes,
//   text, and URL-encoded in the pager's links.
// - The selection, the context menu, the toolbar functions and the
//   double-click actions live in the website's client scripts: the engine
//   "../Common/ItemBrowser.JS" and the kind's "../Common/LabelFunction.JS"
//   or "../Common/JSFunction.JS", which read the script variables and the
//   spans' FolderID / LabelID / JSID.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

struct BrowserKind;
extern const BrowserKind kLabelBrowser;
extern const BrowserKind kSnippetBrowser;

class ItemBrowser : public qw::Page {
 public:
  explicit ItemBrowser(const BrowserKind& kind);
  ~ItemBrowser() override;
  const MemberTable& members() const override;
  std::string_view className() const override;

  // Writes the grid and the pager of the request's list (Execute calls it
  // after the head and the top bar).
  void showContent();

 protected:
  void render() override;

 private:
  struct Request;
  // One cell of the grid: a folder or an item.
  struct Entry {
    std::string id, name, description, flag;
    bool folder;
  };
  Variant MshowContent(Args a);
  const Request& state();
  void writeHead(const Request& r);
  std::string topBar(const Request& r);
  std::string searchHeading(const Request& r);
  std::string cell(const Entry& e, const Request& r);

  const BrowserKind& kind_;
  std::unique_ptr<Request> state_;
};

// The browser of one kind, created by its program identifier.
template <const BrowserKind& K>
class ItemBrowserOf : public ItemBrowser {
 public:
  ItemBrowserOf() : ItemBrowser(K) {}
};

using Label_Main = ItemBrowserOf<kLabelBrowser>;
using JS_Main = ItemBrowserOf<kSnippetBrowser>;

}  // namespace qw::tmpl
