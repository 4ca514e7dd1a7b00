// The classes of QW_Site, created by program identifier.
#include "host/com/Module.h"
#include "website/console/Login.h"
#include "website/console/LoginOut.h"

namespace {

const qw::com::ClassEntry kClasses[] = {
    {"QW_Site.Login", &qw::com::make<qw::site::Login>},
    {"QW_Site.LoginOut", &qw::com::make<qw::site::LoginOut>},
};

}  // namespace

QW_MODULE(kClasses)
