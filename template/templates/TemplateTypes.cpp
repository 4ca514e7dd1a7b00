/*
 * Keeps the captions of the template types in a table and finds an entry with one range test and
 * one array access.
 */
#include "template/templates/TemplateTypes.h"

#include <iterator>

namespace qw::tmpl {

namespace {

// The position of an entry must equal its code, because templateType indexes by code and never
// compares the code field.
constexpr TemplateType kTypes[] = {
    {0, " 网站首页模板", "网站首页模板", "模板标签管理 >> 网站首页模板"},
    {1, " 频道首页模板", "频道首页模板", "模板标签管理 >> 文章中心模板 >> 频道首页模板"},
    {2, " 栏目模板", "栏目模板", "模板标签管理 >> 文章中心模板 >> 栏目模板"},
    {3, " 内容页模板", "内容页模板", "模板标签管理 >> 文章中心模板 >> 内容页模板"},
    {4, " 专题首页模板", "专题首页模板", "模板标签管理 >> 专题首页模板"},
    {5, " 频道专题汇总模板", "频道专题汇总模板", "模板标签管理 >> 频道专题汇总模板"},
    {6, " 专题页模板", "专题页模板", "模板标签管理 >> 专题页模板"},
    {7, " 公告内容页模板", "公告内容页模板", "模板标签管理 >> 公告内容页模板"},
    {8, " 友情链接页模板", "友情链接页模板", "模板标签管理 >> 友情链接页模板"},
    {9, " 通用页面模板", "通用网页模板", "模板标签管理 >> 通用网页模板"},
};

}  // namespace

const TemplateType* templateType(long code) {
  if (code < 0 || code >= static_cast<long>(std::size(kTypes))) return nullptr;
  return &kTypes[code];
}

}  // namespace qw::tmpl
