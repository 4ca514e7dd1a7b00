#include "common/services/SiteConfig.h"

namespace qw::common {

Variant SiteConfig::Conn(Args) { raise(err::General, "Conn is not built yet"); }
Variant SiteConfig::ConnItem(Args) { raise(err::General, "ConnItem is not built yet"); }
Variant SiteConfig::GetConfig(Args) { raise(err::General, "GetConfig is not built yet"); }
Variant SiteConfig::GetDomain(Args) { raise(err::General, "GetDomain is not built yet"); }
Variant SiteConfig::GetChannelDomain(Args) { raise(err::General, "GetChannelDomain is not built yet"); }
Variant SiteConfig::GetAutoDomain(Args) { raise(err::General, "GetAutoDomain is not built yet"); }
Variant SiteConfig::CopyRight(Args) { raise(err::General, "CopyRight is not built yet"); }
Variant SiteConfig::ReturnChannel(Args) { raise(err::General, "ReturnChannel is not built yet"); }
Variant SiteConfig::ReturnChannelAllowUpFilesTF(Args) { raise(err::General, "ReturnChannelAllowUpFilesTF is not built yet"); }
Variant SiteConfig::ReturnChannelUpFilesDir(Args) { raise(err::General, "ReturnChannelUpFilesDir is not built yet"); }
Variant SiteConfig::ReturnChannelAllowUpFilesSize(Args) { raise(err::General, "ReturnChannelAllowUpFilesSize is not built yet"); }
Variant SiteConfig::ReturnChannelAllowUpFilesType(Args) { raise(err::General, "ReturnChannelAllowUpFilesType is not built yet"); }
Variant SiteConfig::DelApplication(Args) { raise(err::General, "DelApplication is not built yet"); }
Variant SiteConfig::G(Args) { raise(err::General, "G is not built yet"); }
Variant SiteConfig::CloseConn(Args) { raise(err::General, "CloseConn is not built yet"); }
Variant SiteConfig::CloseConnItem(Args) { raise(err::General, "CloseConnItem is not built yet"); }

}  // namespace qw::common
