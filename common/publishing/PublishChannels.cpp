#include "common/publishing/PublishChannels.h"

namespace qw::common::publishing {

namespace {

constexpr PublishChannel kChannels[] = {
    {1, "QWRF10002", "文章", "QW_Article", "RefreshArticleContent", "RefreshArticleFolder", "篇文章"},
    {2, "QWRF10003", "图片", "QW_Photo", "RefreshPictureContent", "RefreshPictureFolder", "组图片"},
    {3, "QWRF10004", "下载", "QW_DownLoad", "RefreshDownLoadContent", "RefreshDownLoadFolder", "个下载"},
    // The shop is guarded by the download channel's code and has no run yet.
    {4, "QWRF10004", "商品", "", "", "", ""},
};

}  // namespace

const PublishChannel* publishChannel(std::string_view channelId) {
  if (channelId.size() != 1 || channelId[0] < '1' || channelId[0] > '4') return nullptr;
  return &kChannels[channelId[0] - '1'];
}

}  // namespace qw::common::publishing
