/*
 * Works out where a snippet file lies and what script it holds, and writes it. writeSnippetText
 * joins the steps: it reads the folder settings, has the name tested and the path built, makes the
 * folder and only then writes. An empty path is how a refused name is passed along.
 */
#include "cms/SnippetFile.h"

#include <cassert>

#include "cms/SiteFile.h"
#include "host/core/Error.h"
#include "host/page/PageComponent.h"
#include "host/page/Server.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::cms {

std::string snippetFolder(std::string_view installDir, std::string_view jsDir) {
  std::string_view dir = text::trimWhitespace(jsDir);
  // One leading separator goes because the install folder normally ends with its own: "/" and
  // "\JS" give "/JS/".
  if (!dir.empty() && (dir.front() == '/' || dir.front() == '\\')) dir.remove_prefix(1);
  std::string folder = std::string(installDir) + std::string(dir);
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool isSnippetFileName(std::string_view name) {
  // The size test comes first, so the start of the ending cannot wrap below zero; it also refuses
  // ".js" alone.
  if (name.size() <= 3 || text::asciiLower(name.substr(name.size() - 3)) != ".js") return false;
  if (name.find("..") != std::string_view::npos || text::trimWhitespace(name) != name) return false;
  // As unsigned char, bytes above 0x7F do not turn negative and fail as control characters, so
  // non-ASCII names pass.
  for (unsigned char ch : name)
    if (ch < 0x20 || ch == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(ch)) != std::string_view::npos)
      return false;
  return true;
}

std::string snippetFilePath(std::string_view installDir, std::string_view jsDir, std::string_view fileName) {
  std::string_view name = text::trimWhitespace(fileName);
  return isSnippetFileName(name) ? snippetFolder(installDir, jsDir) + std::string(name) : std::string();
}

std::string snippetScript(std::string_view html) {
  std::string body;
  body.reserve(html.size());
  for (size_t i = 0; i < html.size(); ++i) {
    // Only a CR directly before an LF is dropped with it; a lone CR or LF stays and is left to the
    // escaper.
    if (html[i] == '\r' && i + 1 < html.size() && html[i + 1] == '\n') {
      ++i;
      continue;
    }
    body += html[i];
  }
  return "document.write('" + text::jsMarkupEncode(body) + "');";
}

bool writeSnippetText(PageComponent& page, std::string_view fileName, std::string_view text) {
  try {
    Services& services = page.services();
    std::string installDir = services.config("InstallDir"), jsDir = services.config("JSDir");
    std::string path = snippetFilePath(installDir, jsDir, fileName);
    // The path is tested first, so a refused name does not create the folder either.
    if (path.empty() || !services.createListFolder(snippetFolder(installDir, jsDir))) return false;
    writeSiteFile(page.server(), path, text);
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace qw::cms
