// QW_Template's page table: every class of the module, once, with the site
// path of each page it answers.
#include "host/com/Module.h"
#include "template/Pages.h"
#include "template/templates/AddLabelSave.h"
#include "template/templates/ItemBrowser.h"
#include "template/templates/LabelAdd.h"
#include "template/templates/LabelDel.h"
#include "template/templates/LabelFolder.h"
#include "template/templates/LabelFolderDel.h"
#include "template/templates/LabelFrame.h"
#include "template/templates/Template.h"
#include "template/templates/TemplateDel.h"
#include "template/templates/TemplateSetDefault.h"
#include "template/templates/Template_Add.h"
#include "template/templates/Template_Add_Save.h"
#include "template/snippets/AddExtJS.h"
#include "template/snippets/JSDel.h"
#include "template/snippets/JS_ArticleMoveOut.h"
#include "template/snippets/SnippetWizard.h"
#include "template/templates/Template_Left.h"
#include "template/templates/Template_Main.h"
#include "template/wizards/LabelWizardMenu.h"
#include "template/wizards/article/ArticleWizards.h"
#include "template/wizards/media/MediaWizards.h"
#include "template/wizards/topic/TopicWizards.h"

namespace qw::tmpl {

namespace {

using com::make;

// Each row ties one site path to a class name, the method name "Execute" and the make<> instance
// for the class that answers. The path tells rows apart, not the class name:
// QW_Template.LabelFrame and QW_Template.AddLabelSave each stand twice, once under Template/ and
// once under Template/Label/, with the same class behind both. Rows wrapped in com::changesState
// are the marked ones, which JSDel.h and JS_ArticleMoveOut.h describe as running for a POST only;
// a new page that deletes or changes rows in the same way needs the wrapper too, since a bare row
// carries no mark.
constinit const com::PageRow kRows[] = {
    // The template area's menu.
    {"/admin/Template/Template_Left.asp", "QW_Template.Template_Left", "Execute", &make<Template_Left>},

    // Labels, label and snippet folders, their browsers and the dialog frame.
    {"/admin/Template/Label_Main.asp", "QW_Template.Label_Main", "Execute", &make<Label_Main>},
    {"/admin/Template/JS_Main.asp", "QW_Template.JS_Main", "Execute", &make<JS_Main>},
    {"/admin/Template/LabelFrame.asp", "QW_Template.LabelFrame", "Execute", &make<LabelFrame>},
    {"/admin/Template/AddLabelSave.asp", "QW_Template.AddLabelSave", "Execute", &make<AddLabelSave>},
    {"/admin/Template/LabelAdd.asp", "QW_Template.LabelAdd", "Execute", &make<LabelAdd>},
    com::changesState({"/admin/Template/LabelDel.asp", "QW_Template.LabelDel", "Execute", &make<LabelDel>}),
    {"/admin/Template/LabelFolder.asp", "QW_Template.LabelFolder", "Execute", &make<LabelFolder>},
    com::changesState({"/admin/Template/LabelFolderDel.asp", "QW_Template.LabelFolderDel", "Execute",
                       &make<LabelFolderDel>}),

    // Templates: the frame page, the list, the form and its save, the
    // default and the deletion.
    {"/admin/Template/Template_Main.asp", "QW_Template.Template_Main", "Execute", &make<Template_Main>},
    {"/admin/Template/Template.asp", "QW_Template.Template", "Execute", &make<Template>},
    {"/admin/Template/Template_Add.asp", "QW_Template.Template_Add", "Execute", &make<Template_Add>},
    com::changesState({"/admin/Template/Template_Add_Save.asp", "QW_Template.Template_Add_Save", "Execute",
                       &make<Template_Add_Save>}),
    com::changesState({"/admin/Template/TemplateSetDefault.asp", "QW_Template.TemplateSetDefault", "Execute",
                       &make<TemplateSetDefault>}),
    com::changesState({"/admin/Template/TemplateDel.asp", "QW_Template.TemplateDel", "Execute", &make<TemplateDel>}),

    // Snippets: the six editors (shown in the frame "JSFrame"), deletion and article move-out.
    {"/admin/Template/JS/AddExtJS.asp", "QW_Template.AddExtJS", "Execute", &make<AddExtJS>},
    {"/admin/Template/JS/AddWordJS.asp", "QW_Template.AddWordJS", "Execute", &make<SnippetWizardOf<Wizard::Word>>},
    {"/admin/Template/JS/AddClassJS.asp", "QW_Template.AddClassJS", "Execute", &make<SnippetWizardOf<Wizard::Class>>},
    {"/admin/Template/JS/AddMarqueeArticleJS.asp", "QW_Template.AddMarqueeArticleJS", "Execute",
     &make<SnippetWizardOf<Wizard::Marquee>>},
    {"/admin/Template/JS/AddPicArticleJS.asp", "QW_Template.AddPicArticleJS", "Execute",
     &make<SnippetWizardOf<Wizard::PicArticle>>},
    {"/admin/Template/JS/AddStripArticleJS.asp", "QW_Template.AddStripArticleJS", "Execute",
     &make<SnippetWizardOf<Wizard::Strip>>},
    com::changesState({"/admin/Template/JSDel.asp", "QW_Template.JSDel", "Execute", &make<JSDel>}),
    com::changesState({"/admin/Template/JS_ArticleMoveOut.asp", "QW_Template.JS_ArticleMoveOut", "Execute",
                       &make<JS_ArticleMoveOut>}),

    // Label wizards (folder Label/, beside their own copies of the dialog
    // frame and the label save page): the wizard menu and the article wizards.
    {"/admin/Template/Label/LabelFrame.asp", "QW_Template.LabelFrame", "Execute", &make<LabelFrame>},
    {"/admin/Template/Label/AddLabelSave.asp", "QW_Template.AddLabelSave", "Execute", &make<AddLabelSave>},
    {"/admin/Template/Label/LabelWizardMenu.asp", "QW_Template.LabelWizardMenu", "Execute", &make<LabelWizardMenu>},
    {"/admin/Template/Label/GetArticleList.asp", "QW_Template.GetArticleList", "Execute",
     &make<ArticleWizardOf<ArticleWizard::ArticleList>>},
    {"/admin/Template/Label/GetAnnounceList.asp", "QW_Template.GetAnnounceList", "Execute",
     &make<ArticleWizardOf<ArticleWizard::AnnounceList>>},
    {"/admin/Template/Label/GetArticleNavigation.asp", "QW_Template.GetArticleNavigation", "Execute",
     &make<ArticleWizardOf<ArticleWizard::ArticleNavigation>>},
    {"/admin/Template/Label/GetCirArticleList.asp", "QW_Template.GetCirArticleList", "Execute",
     &make<ArticleWizardOf<ArticleWizard::CirArticleList>>},
    {"/admin/Template/Label/GetCorrelativeArticle.asp", "QW_Template.GetCorrelativeArticle", "Execute",
     &make<ArticleWizardOf<ArticleWizard::CorrelativeArticle>>},
    {"/admin/Template/Label/GetLastArticleList.asp", "QW_Template.GetLastArticleList", "Execute",
     &make<ArticleWizardOf<ArticleWizard::LastArticleList>>},
    {"/admin/Template/Label/GetLinkList.asp", "QW_Template.GetLinkList", "Execute",
     &make<ArticleWizardOf<ArticleWizard::LinkList>>},
    {"/admin/Template/Label/GetLocation.asp", "QW_Template.GetLocation", "Execute",
     &make<ArticleWizardOf<ArticleWizard::Location>>},
    {"/admin/Template/Label/GetMarqueeArticle.asp", "QW_Template.GetMarqueeArticle", "Execute",
     &make<ArticleWizardOf<ArticleWizard::MarqueeArticle>>},
    {"/admin/Template/Label/GetPicArticleList.asp", "QW_Template.GetPicArticleList", "Execute",
     &make<ArticleWizardOf<ArticleWizard::PicArticleList>>},
    {"/admin/Template/Label/GetSlideArticle.asp", "QW_Template.GetSlideArticle", "Execute",
     &make<ArticleWizardOf<ArticleWizard::SlideArticle>>},
    {"/admin/Template/Label/GetStripArticle.asp", "QW_Template.GetStripArticle", "Execute",
     &make<ArticleWizardOf<ArticleWizard::StripArticle>>},

    // The special-topic wizards.
    {"/admin/Template/Label/GetSpecialArticleList.asp", "QW_Template.GetSpecialArticleList", "Execute",
     &make<TopicWizardOf<TopicWizard::TopicArticleList>>},
    {"/admin/Template/Label/GetLastSpecialArticle.asp", "QW_Template.GetLastSpecialArticle", "Execute",
     &make<TopicWizardOf<TopicWizard::LastTopicArticle>>},
    {"/admin/Template/Label/GetArticleTotalSpecialList.asp", "QW_Template.GetArticleTotalSpecialList", "Execute",
     &make<TopicWizardOf<TopicWizard::FolderTopicList>>},
    {"/admin/Template/Label/GetCirChannelSpecialList.asp", "QW_Template.GetCirChannelSpecialList", "Execute",
     &make<TopicWizardOf<TopicWizard::CirFolderTopicList>>},
    {"/admin/Template/Label/GetLastChannelSpecialList.asp", "QW_Template.GetLastChannelSpecialList", "Execute",
     &make<TopicWizardOf<TopicWizard::LastFolderTopicList>>},
    {"/admin/Template/Label/GetSpecialMarqueeArticle.asp", "QW_Template.GetSpecialMarqueeArticle", "Execute",
     &make<TopicWizardOf<TopicWizard::TopicMarquee>>},
    {"/admin/Template/Label/GetSpecialPicArticleList.asp", "QW_Template.GetSpecialPicArticleList", "Execute",
     &make<TopicWizardOf<TopicWizard::TopicPicArticleList>>},
    {"/admin/Template/Label/GetSpecialSlideArticle.asp", "QW_Template.GetSpecialSlideArticle", "Execute",
     &make<TopicWizardOf<TopicWizard::TopicSlide>>},
    {"/admin/Template/Label/GetSpecialStripArticle.asp", "QW_Template.GetSpecialStripArticle", "Execute",
     &make<TopicWizardOf<TopicWizard::TopicStrip>>},

    // The picture and download wizards.
    {"/admin/Template/Label/GetPictureList.asp", "QW_Template.GetPictureList", "Execute",
     &make<MediaWizardOf<MediaWizard::PictureList>>},
    {"/admin/Template/Label/GetLastPictureList.asp", "QW_Template.GetLastPictureList", "Execute",
     &make<MediaWizardOf<MediaWizard::LastPictureList>>},
    {"/admin/Template/Label/GetCirPictureList.asp", "QW_Template.GetCirPictureList", "Execute",
     &make<MediaWizardOf<MediaWizard::CirPictureList>>},
    {"/admin/Template/Label/GetCorrelativePicture.asp", "QW_Template.GetCorrelativePicture", "Execute",
     &make<MediaWizardOf<MediaWizard::CorrelativePicture>>},
    {"/admin/Template/Label/GetStripPicture.asp", "QW_Template.GetStripPicture", "Execute",
     &make<MediaWizardOf<MediaWizard::StripPicture>>},
    {"/admin/Template/Label/GetSlidePicture.asp", "QW_Template.GetSlidePicture", "Execute",
     &make<MediaWizardOf<MediaWizard::SlidePicture>>},
    {"/admin/Template/Label/GetMarqueePicture.asp", "QW_Template.GetMarqueePicture", "Execute",
     &make<MediaWizardOf<MediaWizard::MarqueePicture>>},
    {"/admin/Template/Label/GetDownLoadList.asp", "QW_Template.GetDownLoadList", "Execute",
     &make<MediaWizardOf<MediaWizard::DownLoadList>>},
    {"/admin/Template/Label/GetLastDownLoadList.asp", "QW_Template.GetLastDownLoadList", "Execute",
     &make<MediaWizardOf<MediaWizard::LastDownLoadList>>},
    {"/admin/Template/Label/GetCirDownLoadList.asp", "QW_Template.GetCirDownLoadList", "Execute",
     &make<MediaWizardOf<MediaWizard::CirDownLoadList>>},
    {"/admin/Template/Label/GetCorrelativeDownLoad.asp", "QW_Template.GetCorrelativeDownLoad", "Execute",
     &make<MediaWizardOf<MediaWizard::CorrelativeDownLoad>>},
};

}  // namespace

// The initialiser names the whole array and gives no count, so a row added to kRows needs no
// change here. constinit makes the build fail if the table could not be set up at compile time, so
// no other static initialiser can find it half built. A const at namespace scope has internal
// linkage, so this name cannot collide with a kPageTable defined in another source file.
constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::tmpl

// Hands the finished table to the module macro. It stands outside the namespaces, so the table is
// named in full, and it must follow the definition of kPageTable, which is visible in this source
// file only.
QW_MODULE(qw::tmpl::kPageTable)
