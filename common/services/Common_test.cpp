/*
 * Compares the member table of Common with a fixed list of names and argument counts. The sizes
 * are compared first, then each name is looked up as written, in lower case and in upper case.
 * Only members() is called and no member is run, so a bare Common without page or database is
 * enough.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/services/Common.h"

using qw::MemberKind;
using qw::common::Common;

namespace {

// The service object's members as its callers know them: name and argument
// count, in the order of their dispatch slots.
struct Expected {
  const char* name;
  int params;
};
// A new member needs an entry here as well as in Common::members(), or the sizes differ. The test
// looks members up by name and does not compare their positions.
const Expected kMembers[] = {
      {"OnStartPage", 1},
      {"OnEndPage", 0},
      {"Conn", 0},
      {"ConnItem", 0},
      {"GetConfig", 1},
      {"GetDomain", 0},
      {"GetChannelDomain", 1},
      {"GetAutoDomain", 0},
      {"CopyRight", 0},
      {"GotTopic", 2},
      {"ListTitle", 2},
      {"ReplaceBadChar", 1},
      {"IsValidEmail", 1},
      {"strLength", 1},
      {"ReturnChannelList", 2},
      {"ReturnTree", 2},
      {"ReturnSubList", 2},
      {"ReturnChannel", 1},
      {"ReturnChannelAllowUpFilesTF", 1},
      {"ReturnChannelUpFilesDir", 1},
      {"ReturnChannelAllowUpFilesSize", 1},
      {"ReturnChannelAllowUpFilesType", 2},
      {"ReturnSpecial", 3},
      {"ShowPage", 6},
      {"ShowPagePara", 7},
      {"ShowPageParamter", 7},
      {"ReturnLabelFolderTree", 2},
      {"ReturnSubLabelFolderTree", 2},
      {"ReturnLabelInfo", 3},
      {"ReturnJSInfo", 6},
      {"ReturnDateFormat", 1},
      {"ReturnOpenTypeStr", 1},
      {"ReturnPictureStyle", 1},
      {"GetFsoTypeStr", 1},
      {"ReplaceBeyondUrl", 2},
      {"SaveBeyondFile", 2},
      {"SendMail", 8},
      {"CreateListFolder", 1},
      {"DeleteFolder", 1},
      {"DeleteFile", 1},
      {"CheckFileShowOrNot", 2},
      {"BackUpData", 3},
      {"CheckDir", 1},
      {"CheckFile", 1},
      {"MakeNewsDir", 1},
      {"WriteTOFile", 2},
      {"ReadFromFile", 1},
      {"MakeRandom", 1},
      {"MakeRandomChar", 1},
      {"GetFileName", 3},
      {"Alert", 2},
      {"AlertHistory", 2},
      {"Confirm", 3},
      {"ReturnPowerResult", 2},
      {"CheckPower", 1},
      {"ReturnErr", 2},
      {"InsertLog", 4},
      {"OpenAdminSession", 1},
      {"CheckSession", 0},
      {"DelApplication", 0},
      {"GetClassID", 0},
      {"GetInfoID", 1},
      {"ReplaceInnerLink", 1},
      {"MD5", 2},
      {"G", 1},
      {"CloseConn", 0},
      {"CloseConnItem", 0},
      {"IsObjInstalled", 1},
      {"IsExpired", 1},
      {"ExpiredStr", 1},
};

std::string withCase(std::string s, bool upper) {
  // The cast to unsigned char is required: toupper and tolower are undefined for negative values,
  // which a plain char can hold.
  for (char& c : s) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                              : std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(CommonMembers, EveryMemberAnswersByNameInAnyCaseWithItsArgumentCount) {
  Common c;
  const auto& table = c.members();
  // Catches a member that the table has and this list lacks, which the loop below cannot see. It
  // does not stop the test, so the loop can still name a missing one.
  EXPECT_EQ(table.all().size(), std::size(kMembers));
  for (const auto& m : kMembers) {
    // GetConfig is looked up as "GetConfig", "getconfig" and "GETCONFIG".
    for (const std::string& name : {std::string(m.name), withCase(m.name, false), withCase(m.name, true)}) {
      const qw::Member* found = table.find(name, MemberKind::Method);
      // Stops the test here because the next line dereferences the result; a wrong count only gets
      // reported and the loop goes on.
      ASSERT_NE(found, nullptr) << name;
      EXPECT_EQ(found->params, m.params) << name;
    }
  }
}

}  // namespace
