#include "common/services/FileHelpers.h"

namespace qw::common {

Variant FileHelpers::CreateListFolder(Args) { raise(err::General, "CreateListFolder is not built yet"); }
Variant FileHelpers::DeleteFolder(Args) { raise(err::General, "DeleteFolder is not built yet"); }
Variant FileHelpers::DeleteFile(Args) { raise(err::General, "DeleteFile is not built yet"); }
Variant FileHelpers::CheckFileShowOrNot(Args) { raise(err::General, "CheckFileShowOrNot is not built yet"); }
Variant FileHelpers::BackUpData(Args) { raise(err::General, "BackUpData is not built yet"); }
Variant FileHelpers::CheckDir(Args) { raise(err::General, "CheckDir is not built yet"); }
Variant FileHelpers::CheckFile(Args) { raise(err::General, "CheckFile is not built yet"); }
Variant FileHelpers::MakeNewsDir(Args) { raise(err::General, "MakeNewsDir is not built yet"); }
Variant FileHelpers::WriteTOFile(Args) { raise(err::General, "WriteTOFile is not built yet"); }
Variant FileHelpers::ReadFromFile(Args) { raise(err::General, "ReadFromFile is not built yet"); }

}  // namespace qw::common
