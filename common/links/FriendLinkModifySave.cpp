/*
 * Saves an owner's edit in a fixed order: key, proof of ownership, field checks, update, then the
 * success script; every refusal relies on its call to end the page.
 */
#include "common/links/FriendLinkModifySave.h"

#include "common/links/LinkRecord.h"
#include "common/links/OwnerProof.h"
#include "common/links/RequestNumbers.h"

namespace qw::common {

void FriendLinkModifySave::render() {
  write("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>保存申请友情链接</title>\r\n</head>\r\n");
  // A LinkID that is no key becomes 0, so the proof still gets a number.
  const long long id = RequestNumbers::key(request().Form("LinkID").text()).value_or(0);
  OwnerProof::require(*this, id);
  LinkRecord link(*this, LinkRecord::Poster::Owner);
  if (std::string message = link.read(); !message.empty()) services().alertBack(message);
  if (!link.update(db(), id)) services().alertBack(LinkRecord::kDuplicate);
  write("<script>alert('修改友情链接成功!');location.href='Index.asp';</script>");
}

}  // namespace qw::common
