// PublishChannels: what the publishing pages know of the channels they
// publish: the channel's right (the code its menu entry tests) and the words
// of its texts. Constant data; shared by the selection page and the run.
#pragma once

#include <string_view>

namespace qw::common::publishing {

struct PublishChannel {
  int number;                  // 1 article, 2 picture, 3 download, 4 shop
  std::string_view code;       // permission code, tested with channel 0
  std::string_view noun;       // "文章"
  std::string_view table;      // the item table; "" for the shop
  std::string_view contentBuilder, folderBuilder;  // members of QW_Common.Refresh
  std::string_view unit;       // "篇文章"
};

// The channel a request's ChannelID names: exactly "1" to "4", or nullptr.
const PublishChannel* publishChannel(std::string_view channelId);

}  // namespace qw::common::publishing
