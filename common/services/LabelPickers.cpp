#include "common/services/LabelPickers.h"

namespace qw::common {

Variant LabelPickers::ReturnLabelFolderTree(Args) { raise(err::General, "ReturnLabelFolderTree is not built yet"); }
Variant LabelPickers::ReturnSubLabelFolderTree(Args) { raise(err::General, "ReturnSubLabelFolderTree is not built yet"); }
Variant LabelPickers::ReturnLabelInfo(Args) { raise(err::General, "ReturnLabelInfo is not built yet"); }
Variant LabelPickers::ReturnJSInfo(Args) { raise(err::General, "ReturnJSInfo is not built yet"); }
Variant LabelPickers::ReturnDateFormat(Args) { raise(err::General, "ReturnDateFormat is not built yet"); }
Variant LabelPickers::ReturnOpenTypeStr(Args) { raise(err::General, "ReturnOpenTypeStr is not built yet"); }
Variant LabelPickers::ReturnPictureStyle(Args) { raise(err::General, "ReturnPictureStyle is not built yet"); }
Variant LabelPickers::GetFsoTypeStr(Args) { raise(err::General, "GetFsoTypeStr is not built yet"); }

}  // namespace qw::common
