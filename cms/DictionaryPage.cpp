/*
 * Builds the opening markup and the paging clause of a console list as plain strings, without
 * touching the database or the response.
 */
#include "cms/DictionaryPage.h"

namespace qw::cms {

std::string consoleHead(std::string_view title, std::string_view css, std::string_view script,
                        std::initializer_list<std::string_view> scripts) {
  std::string out = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
                    std::string(title) + "</title>\n<link href=\"" + std::string(css) +
                    "\" rel=\"stylesheet\" type=\"text/css\">\n";
  if (!script.empty()) out += "<script language=\"JavaScript\">" + std::string(script) + "</script>\n";
  // The inline block comes before these files, so they can read the variables it defines as they
  // load.
  for (std::string_view src : scripts)
    out += "<script language=\"JavaScript\" src=\"" + std::string(src) + "\"></script>\n";
  return out + "</head>\n";
}

std::string pageClause(long page, long size) {
  // The product is taken in long long, so it can't overflow a 32-bit long; page 3 of 20 rows gives
  // OFFSET 40.
  return " LIMIT " + std::to_string(size) + " OFFSET " + std::to_string((page - 1) * static_cast<long long>(size));
}

}  // namespace qw::cms
