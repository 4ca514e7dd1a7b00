// ChannelPageOf: a page of one channel over a shared channel engine, for a
// row of a module's page table ({"/admin/Article/Article_Paste.asp", ...,
// &make<ChannelPageOf<ChannelPaste, 1>>}). Engine takes the channel's row
// of the descriptor; N must be an open channel (1-3), else construction
// raises 5.
#pragma once

#include "cms/Channel.h"

namespace qw::cms {

template <class Engine, long N>
class ChannelPageOf : public Engine {
 public:
  ChannelPageOf() : Engine(requiredOpenChannel(N)) {}
};

}  // namespace qw::cms
