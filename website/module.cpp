// The classes of QW_Site, created by program identifier.
#include "host/com/Module.h"
#include "website/console/Login.h"
#include "website/console/LoginOut.h"
#include "website/folders/ChannelFolderPage.h"
#include "website/folders/ChannelFolderSave.h"

namespace {

const qw::com::ClassEntry kClasses[] = {
    {"QW_Site.Login", &qw::com::make<qw::site::Login>},
    {"QW_Site.LoginOut", &qw::com::make<qw::site::LoginOut>},
    {"QW_Site.Article_CreateFolderSave", &qw::com::make<qw::site::ChannelFolderSaveOf<1>>},
    {"QW_Site.Picture_CreateFolderSave", &qw::com::make<qw::site::ChannelFolderSaveOf<2>>},
    {"QW_Site.Down_CreateFolderSave", &qw::com::make<qw::site::ChannelFolderSaveOf<3>>},
    {"QW_Site.Article_CreateFolder", &qw::com::make<qw::site::ChannelFolderPageOf<qw::site::kArticleCreateFolder>>},
    {"QW_Site.Picture_CreateFolder", &qw::com::make<qw::site::ChannelFolderPageOf<qw::site::kPictureCreateFolder>>},
    {"QW_Site.Down_CreateFolder", &qw::com::make<qw::site::ChannelFolderPageOf<qw::site::kDownCreateFolder>>},
    {"QW_Site.Article_FolderEdit", &qw::com::make<qw::site::ChannelFolderPageOf<qw::site::kArticleFolderEdit>>},
};

}  // namespace

QW_MODULE(kClasses)
