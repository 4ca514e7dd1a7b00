// QW_Site's page table: every class of the module, once, with the site path
// of each page it answers.
#include "host/com/Module.h"
#include "website/Pages.h"
#include "website/console/Login.h"
#include "website/console/LoginOut.h"
#include "website/console/Convention_Main.h"
#include "website/console/Refresh_Main.h"
#include "website/console/System_Main.h"
#include "website/console/User_Left.h"
#include "website/dialogs/DateDialog.h"
#include "website/editor/SelectColor.h"
#include "website/editor/Editor.h"
#include "website/folders/ChannelFolderSave.h"
#include "website/upload/UpFileSave.h"
#include "website/snippets/AddJSSave.h"
#include "website/snippets/JSEditFrame.h"
#include "website/snippets/JSFreeView.h"
#include "website/dialogs/Article_AddToJS.h"
#include "website/public/CommentList.h"
#include "website/public/CommentSave.h"
#include "website/public/CommentScript.h"
#include "website/public/HitCounter.h"
#include "website/public/PrintPage.h"
#include "website/public/Search.h"
#include "website/public/SendMailPage.h"

namespace qw::site {

namespace {

using com::make;

constinit const com::PageRow kRows[] = {
    // Console login and log-out.
    {"/admin/login.asp", "QW_Site.Login", "Execute", &make<Login>},
    {"/admin/LoginOut.asp", "QW_Site.LoginOut", "Execute", &make<LoginOut>},

    // The upload receiver of the file picker and of the channels' upload forms.
    {"/admin/Dialog/UpFileSave.asp", "QW_Site.UpFileSave", "Execute", &make<UpFileSave>},

    // Console pages the sections expect of the website: the server
    // parameters of the system menu, the administrators' section menu.
    {"/admin/System/System_main.asp", "QW_Site.System_Main", "Execute", &make<System_Main>},
    {"/admin/User/User_left.asp", "QW_Site.User_Left", "Execute", &make<User_Left>},

    // The common operations' start page.
    {"/admin/Convention/Convention_Main.asp", "QW_Site.Convention_Main", "Execute", &make<Convention_Main>},
    {"/admin/Refresh/Refresh_main.asp", "QW_Site.Refresh_Main", "Execute", &make<Refresh_Main>},

    // Editor dialogs.
    {"/admin/Editor/SelectColor.asp", "QW_Site.SelectColor", "Execute", &make<SelectColor>},

    // The date dialog of the channel, publishing, dictionary and link forms.
    {"/admin/Dialog/DateDialog.asp", "QW_Site.DateDialog", "Execute", &make<DateDialog>},

    // The rich-text editor the channel, announcement, template, label and
    // snippet forms frame: its editing area shows the stored markup.
    {"/admin/Editor.asp", "QW_Site.Editor", "Execute", &make<Editor>, com::PageShows::StoredMarkup},

    // Channel folder save pages.
    {"/admin/Article/Article_CreateFolderSave.asp", "QW_Site.Article_CreateFolderSave", "Execute",
     &make<ChannelFolderSaveOf<1>>},
    {"/admin/Picture/Picture_CreateFolderSave.asp", "QW_Site.Picture_CreateFolderSave", "Execute",
     &make<ChannelFolderSaveOf<2>>},
    {"/admin/DownLoad/Down_CreateFolderSave.asp", "QW_Site.Down_CreateFolderSave", "Execute",
     &make<ChannelFolderSaveOf<3>>},

    // Script snippets: the saver the six editors post to, the page that
    // holds the editors in "JSFrame", and the article list of a free snippet.
    {"/admin/Template/JS/AddJSSave.asp", "QW_Site.AddJSSave", "Execute", &make<AddJSSave>},
    {"/admin/Template/JS/JSEditFrame.asp", "QW_Site.JSEditFrame", "Execute", &make<JSEditFrame>},
    {"/admin/Template/JSFreeView.asp", "QW_Site.JSFreeView", "Execute", &make<JSFreeView>},

    // The article list's "加入JS" dialog: chosen articles into a word snippet.
    {"/admin/Article/Article_AddToJS.asp", "QW_Site.Article_AddToJS", "Execute", &make<Article_AddToJS>},

    // Public pages that generated pages link and load (website/public):
    // visitors reach them without a login, and none of them keeps a
    // Session, so the front makes none and sets no cookie for them.
    {"/Common/CommentSave.asp", "QW_Site.CommentSave", "Execute", &make<CommentSave>},
    {"/Common/Comment.asp", "QW_Site.Comment", "Execute", &make<CommentList>},
    {"/Common/GetComment.asp", "QW_Site.GetComment", "Execute", &make<CommentScript>},
    {"/Common/GetArticleHits.asp", "QW_Site.GetArticleHits", "Execute", &make<HitCounterOf<1>>},
    {"/Common/GetPictureHits.asp", "QW_Site.GetPictureHits", "Execute", &make<HitCounterOf<2>>},
    {"/Common/GetDownHits.asp", "QW_Site.GetDownHits", "Execute", &make<HitCounterOf<3>>},
    {"/Common/Print.asp", "QW_Site.Print", "Execute", &make<PrintPage>},
    {"/Common/SendMail.asp", "QW_Site.SendMail", "Execute", &make<SendMailPage>},
    {"/Search.asp", "QW_Site.Search", "Execute", &make<Search>},
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::site

QW_MODULE(qw::site::kPageTable)
