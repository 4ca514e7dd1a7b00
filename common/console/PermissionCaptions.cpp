#include "common/console/PermissionCaptions.h"

#include <iterator>

#include "cms/Channel.h"

namespace qw::common {

namespace {

using Entry = PermissionCaptions::Entry;
using Rights = cms::ChannelRights;

// What each operation of a channel is called, for articles, pictures and
// downloads in turn; a single text serves all three. Top-level folders are
// the channel's first level ("频道" in the folder dialogs), sub-folders
// everything below it; the captions say "顶级栏目" and "子栏目" so that they
// do not read as the channel itself.
struct Operation {
  std::string_view Rights::*code;
  std::string_view captions[3];

  std::string_view caption(const cms::Channel& c) const {
    return captions[c.number - 1].empty() ? captions[0] : captions[c.number - 1];
  }
};

constexpr Operation kOperations[] = {
    {&Rights::addTop, {"添加顶级栏目"}},
    {&Rights::editTop, {"修改顶级栏目"}},
    {&Rights::deleteTop, {"删除顶级栏目"}},
    {&Rights::addSub, {"添加子栏目"}},
    {&Rights::editSub, {"修改子栏目"}},
    {&Rights::deleteSub, {"删除子栏目"}},
    {&Rights::addToSpecial, {"文章加入专题"}},
    {&Rights::verify, {"审核文章", "审核图片", "审核下载"}},
    {&Rights::unverify, {"取消审核"}},
    {&Rights::search, {"搜索文章", "搜索图片", "搜索下载"}},
    {&Rights::addItem, {"添加文章", "添加图片", "添加下载"}},
    {&Rights::editItem, {"修改文章", "修改图片", "修改下载"}},
    {&Rights::deleteItem, {"删除文章", "删除图片", "删除下载"}},
    {&Rights::preview, {"预览文章", "预览图片", "预览下载"}},
    {&Rights::upload, {"上传图片", "上传图片", "上传图片/文件"}},
    {&Rights::paste, {"剪切/复制/粘贴"}},
    {&Rights::comments, {"评论管理"}},
};

// The codes of a channel that no operation of its descriptor names, after
// those in its section.
struct ChannelCode {
  int channel;
  Entry entry;
};

constexpr ChannelCode kChannelCodes[] = {
    {1, {"QWA20001", "关键字管理"}},
    {1, {"QWA20002", "来源管理"}},
    {1, {"QWA20003", "作者管理"}},
    {1, {"QWA20004", "责任编辑管理"}},
    {2, {"QWP20001", "关键字管理"}},
    {2, {"QWP20002", "来源管理"}},
    {2, {"QWP20003", "作者管理"}},
    {3, {"QWD20000", "下载参数设置"}},
    {3, {"QWD20001", "关键字管理"}},
    {3, {"QWD20002", "来源管理"}},
    {3, {"QWD20003", "作者/开发商管理"}},
    {3, {"QWD20004", "镜像服务器管理"}},
};

// The system sections, in the console's order.
constexpr Entry kSystemCodes[] = {
    // Special topics.
    {"QWSP10001", "添加专题"},
    {"QWSP10002", "修改专题/移出文章"},
    {"QWSP10003", "删除专题"},
    {"QWSP10004", "搜索专题"},
    // System settings.
    {"QWST10001", "基本信息设置"},
    {"QWST10002", "目录信息设置"},
    {"QWST10003", "附加选项设置"},
    {"QWST10004", "开关及缩略图选项"},
    {"QWST10007", "系统空间占用量"},
    {"QWST10008", "组件支持情况"},
    {"QWST10009", "服务器参数探测"},
    {"QWSTM10001", "文章中心设置"},
    {"QWSTM10002", "图片中心设置"},
    {"QWSTM10003", "下载中心设置"},
    // Publishing.
    {"QWRF10001", "发布站点首页"},
    {"QWRF10002", "文章中心发布"},
    {"QWRF10003", "图片中心发布"},
    {"QWRF10004", "下载中心发布"},
    {"QWRF10006", "专题发布管理"},
    {"QWRF10007", "系统JS发布管理"},
    {"QWRF10008", "通用页面发布管理"},
    // Administrators.
    {"QWUA10001", "管理员组管理"},
    {"QWUA10003", "搜索管理员"},
    {"QWUA10004", "管理员账号管理"},
    {"QWUA10005", "设置管理员密码"},
    // Common operations.
    {"QWCT10001", "友情链接管理"},
    {"QWCT10002", "网站公告管理"},
    {"QWCT10003", "后台日志管理"},
    {"QWCT10005", "站内链接管理"},
    // Templates, labels and snippets.
    {"QWTL10001", "系统函数标签"},
    {"QWTL10002", "自由标签"},
    {"QWTL10003", "系统JS管理"},
    {"QWTL10004", "自由JS管理"},
    {"QWTL10005", "模板管理"},
    // Collector.
    {"QWCL10001", "项目管理"},
    {"QWCL10002", "数据采集"},
    {"QWCL10003", "过滤设置"},
    {"QWCL10004", "审核入库"},
    {"QWCL10005", "历史记录"},
};

}  // namespace

std::string_view PermissionCaptions::of(std::string_view code) {
  if (code.empty()) return {};  // the descriptor's "" stands for an operation a channel lacks
  for (const auto& c : cms::channels()) {
    if (!c.open) continue;
    for (const auto& op : kOperations)
      if (c.rights.*op.code == code) return op.caption(c);
  }
  for (const auto& c : kChannelCodes)
    if (c.entry.code == code) return c.entry.caption;
  for (const auto& e : kSystemCodes)
    if (e.code == code) return e.caption;
  return {};
}

std::vector<Entry> PermissionCaptions::ofChannel(const cms::Channel& channel) {
  std::vector<Entry> out;
  for (const auto& op : kOperations)
    if (!(channel.rights.*op.code).empty()) out.push_back({channel.rights.*op.code, op.caption(channel)});
  for (const auto& c : kChannelCodes)
    if (c.channel == channel.number) out.push_back(c.entry);
  return out;
}

std::vector<Entry> PermissionCaptions::all() {
  std::vector<Entry> out;
  for (const auto& c : cms::channels())
    if (c.open)
      for (const Entry& e : ofChannel(c)) out.push_back(e);
  out.insert(out.end(), std::begin(kSystemCodes), std::end(kSystemCodes));
  return out;
}

}  // namespace qw::common
