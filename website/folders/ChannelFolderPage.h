// ChannelFolderPage: the channels' folder dialog pages that show the add and
// edit forms of QW_Common.ChannelFolder ("Article_CreateFolder.asp",
// "Picture_CreateFolder.asp", "Down_CreateFolder.asp" and the article
// channel's "Article_FolderEdit.asp").
//
// An add page reads FolderID (trimmed, empty meaning "0"), tests the add
// right of its channel (top-folder code for "0", sub-folder code otherwise)
// and only then hands the request to GetAddChannelFolder with its channel's
// save page, word and item word. An edit page hands the request to
// GetEditFolder with its two edit codes; that member tests them before it
// reads or saves anything. Each page is one row of a table;
// ChannelFolderPageOf gives each program identifier its row.
#pragma once

#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::site {

class ChannelFolderPage : public Dispatch {
 public:
  enum class Kind { Add, Edit };
  struct Page {
    std::string_view className;
    Kind kind;
    int channel;
    std::string_view topCode, subCode;   // add rights, or edit rights for Edit pages
    std::string_view topWord, subWord;   // what a new top / sub folder is called
    std::string_view savePage;           // where the add form posts
    std::string_view itemWord;
  };
  // The row of a class name; nullptr when there is none.
  static const Page* page(std::string_view className);

  explicit ChannelFolderPage(std::string_view className) : page_(*page(className)) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return page_.className; }
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }
  void OnEndPage() override { ctx_ = nullptr; }

  Variant Execute(Args a);

 private:
  void showAdd(Variant& folders, const std::string& folderId);
  void showEdit(Variant& folders, const std::string& folderId);

  const Page& page_;
  ScriptingContext* ctx_ = nullptr;
};

// The page of one table row, created by its program identifier.
template <const char* ClassName>
class ChannelFolderPageOf : public ChannelFolderPage {
 public:
  ChannelFolderPageOf() : ChannelFolderPage(ClassName) {}
};

inline constexpr char kArticleCreateFolder[] = "Article_CreateFolder";
inline constexpr char kPictureCreateFolder[] = "Picture_CreateFolder";
inline constexpr char kDownCreateFolder[] = "Down_CreateFolder";
inline constexpr char kArticleFolderEdit[] = "Article_FolderEdit";

}  // namespace qw::site
