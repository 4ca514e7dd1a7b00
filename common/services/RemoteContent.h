// RemoteContent: members of the service object Common that reach outside
// the site's own data: local copies of remote images, mail, inner links and
// the probes of the optional image components.
//
// Rules kept here:
// - A remote image is rewritten to its local copy only when the copy was
//   made: a 2xx answer whose bytes were written. A failed fetch, an error
//   status or an empty body leaves the remote address in place. Each
//   distinct address is fetched once; the host client's timeouts and body
//   cap bound every fetch. Copies are written only inside the site.
// - Inner links are made only in the text between tags, never inside a tag
//   (names and attribute values), an existing link (<a>..</a>, those made
//   for earlier rows too), a script, a style sheet or a comment. Titles
//   match exactly, letter case included; rows apply one after another in
//   key order. A link's address goes through the attribute escaper.
// - The component probes answer from the registry ("creatable?") without
//   creating anything: the identifier may be typed by an administrator.
//   The host's image components never expire, so an installed component is
//   usable.
// - SendMail answers "OK" only when a server took the message.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <string>
#include <string_view>

#include "common/services/Common.h"

namespace qw::common {

class RemoteContent {
 public:
  explicit RemoteContent(Common& c) : c_(c) {}

  Variant ReplaceBeyondUrl(Args a);
  Variant SaveBeyondFile(Args a);
  Variant SendMail(Args a);
  Variant ReplaceInnerLink(Args a);
  Variant IsObjInstalled(Args a);
  Variant IsExpired(Args a);
  Variant ExpiredStr(Args a);

  // Native forms.
  // Fetches `url` into the site path `localFile`; true when a 2xx answer
  // with a body was fetched and written.
  bool saveRemote(const std::string& localFile, const std::string& url);
  // `content` with every occurrence of `title` in plain text (outside tags,
  // links, scripts, style sheets and comments) replaced by `link`.
  static std::string linkInText(std::string_view content, std::string_view title, std::string_view link);
  static bool installed(std::string_view progId);
  // Not usable: not installed (the host's components carry no expiry).
  static bool expired(std::string_view progId);

 private:
  // The name of a copy: year, month, day, ten random digits and the
  // extension of `url` (from its last ".").
  static std::string copyName(const std::string& url);

  Common& c_;
};

}  // namespace qw::common
