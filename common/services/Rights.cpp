#include "common/services/Rights.h"

namespace qw::common {

Variant Rights::ReturnPowerResult(Args) { raise(err::General, "ReturnPowerResult is not built yet"); }
Variant Rights::CheckPower(Args) { raise(err::General, "CheckPower is not built yet"); }
Variant Rights::ReturnErr(Args) { raise(err::General, "ReturnErr is not built yet"); }
Variant Rights::Alert(Args) { raise(err::General, "Alert is not built yet"); }
Variant Rights::AlertHistory(Args) { raise(err::General, "AlertHistory is not built yet"); }
Variant Rights::Confirm(Args) { raise(err::General, "Confirm is not built yet"); }
Variant Rights::InsertLog(Args) { raise(err::General, "InsertLog is not built yet"); }

}  // namespace qw::common
