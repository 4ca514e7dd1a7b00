#include "common/services/AdminPager.h"

namespace qw::common {

Variant AdminPager::ShowPage(Args) { raise(err::General, "ShowPage is not built yet"); }
Variant AdminPager::ShowPagePara(Args) { raise(err::General, "ShowPagePara is not built yet"); }
Variant AdminPager::ShowPageParamter(Args) { raise(err::General, "ShowPageParamter is not built yet"); }

}  // namespace qw::common
