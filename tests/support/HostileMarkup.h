// HostileMarkup: one piece of markup as an administrator might type it into
// an article, a picture group, a download or an announcement: ordinary
// markup (paragraph, bold, picture, link, table) beside a script element, a
// picture's error handler and a script address; and the same markup as the
// content cleaner leaves it. Written without quotes, as the saves that drop
// quotes store it.
#pragma once

namespace qw::test {

inline constexpr const char* kHostileMarkup =
    "<p>正文<b>粗体</b></p><script>alert(1)</script><img src=/UpFiles/a.gif onerror=alert(2)>"
    "<a href=javascript:alert(3)>甲</a><a href=http://h.example/>乙</a><table><tr><td>格</td></tr></table>";
inline constexpr const char* kCleanedMarkup =
    "<p>正文<b>粗体</b></p><img src=/UpFiles/a.gif >"
    "<a >甲</a><a href=http://h.example/>乙</a><table><tr><td>格</td></tr></table>";

}  // namespace qw::test
