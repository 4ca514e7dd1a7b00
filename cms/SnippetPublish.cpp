#include "cms/SnippetPublish.h"

#include "cms/SnippetFile.h"
#include "cms/SnippetKinds.h"
#include "host/com/Registry.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Server.h"

namespace qw::cms {

namespace {
constexpr const char* kGenerator = "QW_Common.Refresh";
}

bool publishSnippet(PageComponent& page, std::string_view jsName) {
  Variant name = Trim(Variant(std::string(jsName)));
  if (com::Registry::instance().creatable(kGenerator)) {
    Variant generator(page.server().CreateObject(kGenerator));
    qw::call(generator, "RefreshJS", name);
    return true;
  }
  auto rs = page.db().query("SELECT JSFileName, JSType, JSConfig FROM QW_JSFile WHERE JSName = ?", {name});
  if (rs->eof()) return true;
  std::string config = rs->field("JSConfig").text();
  const SnippetKind* kind = snippetKind(snippetConfigToken(config));
  bool freeHtml = kind && kind->valueCount == kFreeText && rs->field("JSType").text() == "1";
  return writeSnippetFile(page, rs->field("JSFileName").text(), freeHtml ? freeSnippetHtml(Trim(Variant(config)).text()) : "");
}

}  // namespace qw::cms
