// The classes of QW_Common, created by program identifier.
#include "common/services/Common.h"
#include "host/com/Module.h"

namespace {

const qw::com::ClassEntry kClasses[] = {
    {"QW_Common.Common", &qw::com::make<qw::common::Common>},
};

}  // namespace

QW_MODULE(kClasses)
