#include "common/services/RemoteContent.h"

namespace qw::common {

Variant RemoteContent::ReplaceBeyondUrl(Args) { raise(err::General, "ReplaceBeyondUrl is not built yet"); }
Variant RemoteContent::SaveBeyondFile(Args) { raise(err::General, "SaveBeyondFile is not built yet"); }
Variant RemoteContent::SendMail(Args) { raise(err::General, "SendMail is not built yet"); }
Variant RemoteContent::ReplaceInnerLink(Args) { raise(err::General, "ReplaceInnerLink is not built yet"); }
Variant RemoteContent::IsObjInstalled(Args) { raise(err::General, "IsObjInstalled is not built yet"); }
Variant RemoteContent::IsExpired(Args) { raise(err::General, "IsExpired is not built yet"); }
Variant RemoteContent::ExpiredStr(Args) { raise(err::General, "ExpiredStr is not built yet"); }

}  // namespace qw::common
