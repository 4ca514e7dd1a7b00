/*
 * Finds the template folder from two settings and decides whether a requested path lies in it.
 * Both public checks test the path as text first, then map it and the folder to disk and leave the
 * last word to fs::pathInside. They differ on failure: current falls back to the template folder,
 * holdsFile answers false.
 */
#include "cms/TemplatePickerPath.h"

#include "host/core/StringFunctions.h"
#include "host/fs/Confine.h"
#include "host/fs/FsUtil.h"
#include "host/page/PageComponent.h"

namespace qw::cms {

namespace {

// Backslashes as "/", runs of "/" as one, no final "/" (but "/" itself).
std::string tidy(std::string_view p) { return fs::diskPath(p); }

// Compares whole steps, so "/a/../b" is caught and "/a/..b" is not.
bool hasDotDotStep(const std::string& p) {
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    if (p.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The disk path of a site path; "" when the site cannot map it.
std::string mapped(PageComponent& page, const std::string& sitePath) {
  std::string disk;
  // A mapping error is swallowed and leaves the path empty, which both callers take as a refusal.
  ignoreErrors([&] { disk = page.server().MapPath(sitePath); });
  return disk;
}

}  // namespace

std::string TemplatePickerPath::templateFolder(std::string_view installDir, std::string_view templateDir) {
  std::string p = tidy(std::string(installDir) + "/" + std::string(templateDir));
  // An InstallDir without its first slash still gives a site path: "sub" and "tpl" become
  // "/sub/tpl".
  if (p.empty() || p[0] != '/') p.insert(0, "/");
  return p;
}

std::string TemplatePickerPath::current(PageComponent& page, std::string_view requested) {
  std::string root = templateFolder(page.services().config("InstallDir"), page.services().config("TemplateDir"));
  std::string given = tidy(trimmedText(Variant(std::string(requested))));
  if (given.empty() || given[0] != '/' || hasDotDotStep(given)) return root;
  std::string rootDisk = mapped(page, root), givenDisk = mapped(page, given);
  if (rootDisk.empty() || givenDisk.empty()) return root;
  return fs::pathInside(rootDisk, givenDisk) ? given : root;
}

bool TemplatePickerPath::holdsFile(PageComponent& page, std::string_view sitePath) {
  const std::string root = templateFolder(page.services().config("InstallDir"), page.services().config("TemplateDir"));
  const std::string path(sitePath);
  // The closing "/" keeps "/tplx/a.htm" from passing as a file below "/tpl"; a root of "/" already
  // has it.
  const std::string prefix = root == "/" ? root : root + "/";
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
  // Unlike current, this path is not tidied but refused, because the caller goes on using its own
  // spelling.
  if (path.find('\\') != std::string::npos || path.back() == '/') return false;
  for (size_t start = prefix.size(); start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view step(path.data() + start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  const std::string rootDisk = mapped(page, root), fileDisk = mapped(page, path);
  return !rootDisk.empty() && !fileDisk.empty() && fs::pathInside(rootDisk, fileDisk);
}

}  // namespace qw::cms
