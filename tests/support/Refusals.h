// Refusals: the exact bytes of the console's no-permission answers, for
// page tests that compare a refusal whole rather than look for its words.
#pragma once

#include <string>

namespace qw::test {

// The no-permission alert, then one step back (the page that went there).
inline const std::string kBackRefusal =
    "<script>alert('错误提示:\\n\\n你没有此项操作的权限,请与系统管理员联系!');"
    "location.href='javascript:history.back();';</script>";

// A page opened in "MainFrame" with its toolbar: the toolbar frame steps
// back first (as the sections but the system section spell it).
inline const std::string kToolbarBackRefusal =
    "<script>parent.frames['BottomFrame'].location.href='javascript:history.back();';</script>" + kBackRefusal;

}  // namespace qw::test
