/*
 * Exposes three folder operations by name and hands each one to a helper object built for that
 * call, which works through this component and writes the answer itself; the empty results carry
 * nothing.
 */
#include "common/folders/ChannelFolder.h"

#include "common/folders/FolderAddSave.h"
#include "common/folders/FolderEditSave.h"
#include "common/folders/FolderForm.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

const MemberTable& ChannelFolder::members() const {
  using M = Members<ChannelFolder>;
  // Built once, on first use. The number in an entry matches the arguments its method reads, so
  // change both together.
  static const MemberTable t(protocolMembers(),
                             {M::method("GetAddChannelFolder", &ChannelFolder::GetAddChannelFolder, 5),
                              M::method("ChannelFolderAddSave", &ChannelFolder::ChannelFolderAddSave, 2),
                              M::method("GetEditFolder", &ChannelFolder::GetEditFolder, 5)});
  return t;
}

Variant ChannelFolder::GetAddChannelFolder(Args a) {
  FolderForm(*this).writeAdd(a[0].lng(), a[1].text(), a[2].text(), a[3].text(), a[4].text());
  return {};
}

Variant ChannelFolder::ChannelFolderAddSave(Args a) {
  FolderAddSave(*this).run(a[0], a[1].text());
  return {};
}

Variant ChannelFolder::GetEditFolder(Args a) {
  FolderEditRights rights{a[3].text(), a[4].text()};
  // The posted action, in any letter case, chooses between saving and showing the form; both get
  // the same rights.
  if (LCase(Variant(field("Action"))).text() == "edit")
    FolderEditSave(*this).run(a[0].lng(), a[1].text(), rights);
  else
    FolderForm(*this).writeEdit(a[0].lng(), a[1].text(), a[2].text(), rights);
  return {};
}

}  // namespace qw::common
