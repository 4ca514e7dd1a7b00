#include "common/console/PermissionCaptions.h"

namespace qw::common {

namespace {

// Top-level folders are the channel's first level ("频道" in the folder
// dialogs), sub-folders everything below it; the captions say "顶级栏目"
// and "子栏目" so that they do not read as the channel itself.
constexpr PermissionCaptions::Entry kCaptions[] = {
    // Articles (channel 1).
    {"QWA10001", "添加顶级栏目"},
    {"QWA10002", "修改顶级栏目"},
    {"QWA10003", "删除顶级栏目"},
    {"QWA10004", "添加子栏目"},
    {"QWA10005", "修改子栏目"},
    {"QWA10006", "删除子栏目"},
    {"QWA10008", "文章加入专题"},
    {"QWA10009", "审核文章"},
    {"QWA10010", "取消审核"},
    {"QWA10011", "搜索文章"},
    {"QWA10012", "添加文章"},
    {"QWA10013", "修改文章"},
    {"QWA10014", "删除文章"},
    {"QWA10015", "预览文章"},
    {"QWA10016", "上传图片"},
    {"QWA10017", "剪切/复制/粘贴"},
    {"QWA10018", "评论管理"},
    {"QWA20001", "关键字管理"},
    {"QWA20002", "来源管理"},
    {"QWA20003", "作者管理"},
    {"QWA20004", "责任编辑管理"},
    // Pictures (channel 2).
    {"QWP10001", "添加顶级栏目"},
    {"QWP10003", "删除顶级栏目"},
    {"QWP10004", "添加子栏目"},
    {"QWP10006", "删除子栏目"},
    {"QWP10009", "审核图片"},
    {"QWP10010", "取消审核"},
    {"QWP10011", "搜索图片"},
    {"QWP10012", "添加图片"},
    {"QWP10013", "修改图片"},
    {"QWP10014", "删除图片"},
    {"QWP10015", "预览图片"},
    {"QWP10016", "上传图片"},
    {"QWP10017", "剪切/复制/粘贴"},
    {"QWP10018", "评论管理"},
    {"QWP20001", "关键字管理"},
    {"QWP20002", "来源管理"},
    {"QWP20003", "作者管理"},
    // Downloads (channel 3).
    {"QWD10001", "添加顶级栏目"},
    {"QWD10003", "删除顶级栏目"},
    {"QWD10004", "添加子栏目"},
    {"QWD10006", "删除子栏目"},
    {"QWD10009", "审核下载"},
    {"QWD10010", "取消审核"},
    {"QWD10011", "搜索下载"},
    {"QWD10012", "添加下载"},
    {"QWD10013", "修改下载"},
    {"QWD10014", "删除下载"},
    {"QWD10015", "预览下载"},
    {"QWD10016", "上传图片/文件"},
    {"QWD10017", "剪切/复制/粘贴"},
    {"QWD10018", "评论管理"},
    {"QWD20000", "下载参数设置"},
    {"QWD20001", "关键字管理"},
    {"QWD20002", "来源管理"},
    {"QWD20003", "作者/开发商管理"},
    {"QWD20004", "镜像服务器管理"},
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
  for (const auto& e : kCaptions)
    if (e.code == code) return e.caption;
  return {};
}

std::span<const PermissionCaptions::Entry> PermissionCaptions::all() { return kCaptions; }

}  // namespace qw::common
