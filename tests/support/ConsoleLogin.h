// ConsoleLogin: the Session values a console login leaves, for page tests
// that run pages as one administrator or another without the login page.
//
//     qw::test::logInSuper(f.session());                              // "admin"
//     qw::test::logInEditor(f.session(), "QWA10001,QWA10012", "ArticlePower");
//     qw::test::logOut(f.session(), "ArticlePower");
//
// `channelPower` names a channel's Session right ("ArticlePower",
// "PicturePower", "DownLoadPower"); when empty, no channel right is set.
// Plain functions over the given Session; nothing is kept.
#pragma once

#include <string_view>

#include "host/core/Variant.h"
#include "host/page/Session.h"

namespace qw::test {

// The super administrator "admin"; the channel right, when named, is "1".
inline void logInSuper(Session& s, std::string_view channelPower = {}) {
  s.set("Name", Variant("admin"));
  s.set("SuperTF", Variant("1"));
  if (!channelPower.empty()) s.set(channelPower, Variant("1"));
  s.set("PowerList", Variant(""));
}

// The administrator "editor", not the super administrator, holding the
// codes `powers`; the channel right, when named, is `level` ("2": by the
// codes, "1": the whole channel, "0": none of it).
inline void logInEditor(Session& s, std::string_view powers, std::string_view channelPower = {},
                        std::string_view level = "2") {
  s.set("Name", Variant("editor"));
  s.set("SuperTF", Variant("0"));
  if (!channelPower.empty()) s.set(channelPower, Variant(std::string(level)));
  s.set("PowerList", Variant(std::string(powers)));
}

// Nobody logged in: the values a login sets, emptied.
inline void logOut(Session& s, std::string_view channelPower = {}) {
  for (std::string_view k : {std::string_view("Name"), std::string_view("SuperTF"), channelPower,
                             std::string_view("PowerList")})
    if (!k.empty()) s.set(k, Variant(""));
}

}  // namespace qw::test
