// System_Server: the page "System_Server.asp", which of eighteen well-known
// server components this host can create, and a test of any identifier an
// administrator types.
//
// Rules kept here:
// - Probing answers from the component registry and creates nothing, so
//   typing an identifier never runs a component's code.
// - The typed name is trimmed and written HTML-encoded.
// No table is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings/SettingsForm.h"
#include "host/page/Page.h"

namespace qw::common {

class System_Server : public qw::Page {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "System_Server"; }

  // True when the host can create a component under `progId`.
  static bool installed(std::string_view progId);

 protected:
  void render() override;

 private:
  Variant Main(Args a);
  Variant IsObjInstalled(Args a);
  void writeMain();

  struct Probe {
    std::string progId;
    std::string caption;
  };
  std::vector<Probe> probes_;

  SettingsForm form_{*this};
};

}  // namespace qw::common
