#include "website/folders/ChannelFolderSave.h"

#include <string>

#include "host/core/Error.h"

namespace qw::site {

namespace {

constexpr ChannelFolderSave::Channel kChannels[] = {
    {1, "Article_CreateFolderSave", "Article_CreateFolder.asp"},
    {2, "Picture_CreateFolderSave", "Picture_CreateFolder.asp"},
    {3, "Down_CreateFolderSave", "Down_CreateFolder.asp"},
};

}  // namespace

const ChannelFolderSave::Channel* ChannelFolderSave::channel(int number) {
  for (const auto& c : kChannels)
    if (c.number == number) return &c;
  return nullptr;
}

const MemberTable& ChannelFolderSave::members() const {
  using M = Members<ChannelFolderSave>;
  static const MemberTable t{M::method("Execute", &ChannelFolderSave::Execute, 0)};
  return t;
}

Variant ChannelFolderSave::Execute(Args) {
  if (!ctx_) raise(err::General, "the page was used outside a request", std::string(className()));
  Variant folders(ctx_->Server().CreateObject("QW_Common.ChannelFolder"));
  qw::call(folders, "ChannelFolderAddSave", Variant(static_cast<int16_t>(channel_.number)),
           std::string(channel_.addFormPage));
  return {};
}

}  // namespace qw::site
