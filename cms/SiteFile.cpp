#include "cms/SiteFile.h"

#include "host/fs/AtomicFile.h"
#include "host/page/Server.h"
#include "host/text/CodePage.h"

namespace qw::cms {

void writeSiteFile(Server& server, std::string_view sitePath, std::string_view text) {
  fs::AtomicFile file(server.MapPath(sitePath));
  file.write(text::toCp936(text));
  file.commit();
}

}  // namespace qw::cms
