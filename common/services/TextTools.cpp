#include "common/services/TextTools.h"

namespace qw::common {

Variant TextTools::GotTopic(Args) { raise(err::General, "GotTopic is not built yet"); }
Variant TextTools::ListTitle(Args) { raise(err::General, "ListTitle is not built yet"); }
Variant TextTools::ReplaceBadChar(Args) { raise(err::General, "ReplaceBadChar is not built yet"); }
Variant TextTools::IsValidEmail(Args) { raise(err::General, "IsValidEmail is not built yet"); }
Variant TextTools::strLength(Args) { raise(err::General, "strLength is not built yet"); }
Variant TextTools::MakeRandom(Args) { raise(err::General, "MakeRandom is not built yet"); }
Variant TextTools::MakeRandomChar(Args) { raise(err::General, "MakeRandomChar is not built yet"); }
Variant TextTools::GetFileName(Args) { raise(err::General, "GetFileName is not built yet"); }
Variant TextTools::GetClassID(Args) { raise(err::General, "GetClassID is not built yet"); }
Variant TextTools::GetInfoID(Args) { raise(err::General, "GetInfoID is not built yet"); }

}  // namespace qw::common
