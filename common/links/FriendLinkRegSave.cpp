/*
 * Takes an application through the field checks, the limit for its client address and the insert.
 * The order matters: only a stored application is recorded against the address, so one refused by
 * the checks or as a duplicate does not count towards the limit.
 */
#include "common/links/FriendLinkRegSave.h"

#include "cms/AttemptLimit.h"
#include "common/links/LinkRecord.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

namespace {

constexpr const char* kKind = "LinkApply";
constexpr int kMaxApplications = 5;
constexpr int kMinutes = 60;

}  // namespace

void FriendLinkRegSave::render() {
  write("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>保存申请友情链接</title>\r\n</head>\r\n");
  LinkRecord link(*this, LinkRecord::Poster::Applicant);
  if (std::string message = link.read(); !message.empty()) services().alertBack(message);
  const std::string address = request().ServerVariables("REMOTE_ADDR").text();
  // One reading of the clock serves both the limit test and the record.
  const double now = Now().dateValue().serial;
  if (cms::AttemptLimit::reached(db(), kKind, address, kMaxApplications, kMinutes, now))
    services().alertBack("申请过于频繁,请稍后再试!");
  if (!link.insert(db())) services().alertBack(LinkRecord::kDuplicate);
  cms::AttemptLimit::record(db(), kKind, address, now);
  write("<script>alert('您的申请已成功提交,请等待网站管理员的审核!');location.href='Index.asp';</script>");
}

}  // namespace qw::common
