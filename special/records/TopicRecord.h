// TopicRecord: what the special-topic pages share about a QW_Special row:
// the checks of a posted name and English name, the option lists of the
// add and edit forms, the form itself, the key a new topic gets and the
// site folder its pages are published to.
//
// All functions work on the page handed in and write through it; they are
// called during one request on the request's thread. Functions marked
// [[noreturn]] answer the request (an alert) and end it.
#pragma once

#include <string>
#include <string_view>

#include "host/page/PageComponent.h"

namespace qw::special {

// The posted name, quotes removed, checked as both forms check it: empty
// "请输入专题名称!", 100 characters or more "专题名称不能超过50个字符!" (alert,
// back one step).
std::string checkedName(qw::PageComponent& page, std::string_view posted);

// The posted TemplateID as a whole number; empty or not a whole number
// alerts "请选择专题模板" and goes to `back`.
long checkedTemplateId(qw::PageComponent& page, std::string_view posted, std::string_view back);

// The posted page file name when it is a single file name ending in .html,
// .htm, .shtm, .shtml or .asp; otherwise the alert "请选择生成专题页的文件名!"
// and back one step.
std::string checkedIndexFile(qw::PageComponent& page, std::string_view posted);

// True when `name` can be one folder name: not empty, no "/" or "\", not
// "." or "..", no control character or ":".
bool isFolderName(std::string_view name);

// The site folder of the topic with English name `eName`, ending in "/":
// InstallDir, then SpecialDir without one leading separator, then the name
// (the folder the page generator publishes the topic to).
std::string specialFolder(qw::PageComponent& page, std::string_view eName);

// True when a topic folder named `eName` would be another part of the site:
// the topics' folder is the installation folder itself and a folder of
// that name already exists there.
bool clashesWithSite(qw::PageComponent& page, std::string_view eName);

// A new topic key: year, month and day without leading zeros, then five
// random digits.
std::string newSpecialKey(qw::PageComponent& page);

// The values the form shows.
struct SpecialValues {
  std::string folderId, name, eName, note, indexFile, addDate;
  long templateId = -1;  // -1: none stored (the default template is marked)
};

// Writes the add form (`edit` false, posted to "Special_Add.asp") or the
// edit form (posted to `action`) with `v`.
void writeSpecialForm(qw::PageComponent& page, bool edit, const SpecialValues& v, std::string_view action);

}  // namespace qw::special

namespace qw::special {

// The browser's page number from a request value: a whole number of at
// least 1; anything else (missing, not a number) is 1.
long pageNumber(const Variant& v);

}  // namespace qw::special
