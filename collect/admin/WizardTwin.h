// WizardTwin: what differs between the two twins of each item-wizard step,
// the add wizard (Collect_ItemAddNew, ..2 to ..5) and the edit wizard
// (Collect_ItemModify, ..2 to ..5), as one table row each; a step is one
// class over this row. Also the frame the steps share: the page head and
// the step bar ("操作步骤：", the eight steps joined by " >> ", the
// current one red).
//
// Rules the rows keep: the add twin reads the request through Common.G
// (quotes removed) and inserts; the edit twin reads the posted form as
// posted, stores only with Action "SaveEdit" (exact case) and carries
// ItemID and Action in hidden fields. Constant data; no state.
#pragma once

#include <string>
#include <string_view>

namespace qw::collect {

struct WizardTwin {
  bool edit;
  std::string_view prefix;     // "Collect_ItemAddNew" / "Collect_ItemModify"
  std::string_view firstStep;  // "添加项目" / "编辑项目"

  // The class of step `n` (1 to 5): "Collect_ItemModify3".
  std::string className(int n) const;
  // Its page: "Collect_ItemModify3.asp".
  std::string page(int n) const { return className(n) + ".asp"; }
  // The step bar with step `current` (1 基本设置 .. 7 完成) red.
  std::string stepBar(int current) const;
  // The hidden fields that carry the item to the next step.
  std::string carry(long itemId) const;

  // The head and body start of a wizard page.
  static std::string head(std::string_view title = "采集系统");
};

inline constexpr WizardTwin kAddTwin{false, "Collect_ItemAddNew", "添加项目"};
inline constexpr WizardTwin kEditTwin{true, "Collect_ItemModify", "编辑项目"};

}  // namespace qw::collect
