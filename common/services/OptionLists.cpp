#include "common/services/OptionLists.h"

namespace qw::common {

Variant OptionLists::ReturnChannelList(Args) { raise(err::General, "ReturnChannelList is not built yet"); }
Variant OptionLists::ReturnTree(Args) { raise(err::General, "ReturnTree is not built yet"); }
Variant OptionLists::ReturnSubList(Args) { raise(err::General, "ReturnSubList is not built yet"); }
Variant OptionLists::ReturnSpecial(Args) { raise(err::General, "ReturnSpecial is not built yet"); }

}  // namespace qw::common
