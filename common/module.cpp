// The classes of QW_Common, created by program identifier.
#include "common/console/Admin_Index.h"
#include "common/console/Convention_Left.h"
#include "common/console/Foot.h"
#include "common/console/Frame.h"
#include "common/console/Head.h"
#include "common/console/Left.h"
#include "common/console/Main.h"
#include "common/console/Split.h"
#include "common/services/Common.h"
#include "host/com/Module.h"

namespace {

const qw::com::ClassEntry kClasses[] = {
    {"QW_Common.Common", &qw::com::make<qw::common::Common>},
    {"QW_Common.Admin_Index", &qw::com::make<qw::common::Admin_Index>},
    {"QW_Common.Head", &qw::com::make<qw::common::Head>},
    {"QW_Common.Split", &qw::com::make<qw::common::Split>},
    {"QW_Common.Left", &qw::com::make<qw::common::Left>},
    {"QW_Common.Main", &qw::com::make<qw::common::Main>},
    {"QW_Common.Foot", &qw::com::make<qw::common::Foot>},
    {"QW_Common.Frame", &qw::com::make<qw::common::Frame>},
    {"QW_Common.Convention_Left", &qw::com::make<qw::common::Convention_Left>},
};

}  // namespace

QW_MODULE(kClasses)
