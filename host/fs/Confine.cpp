#include "host/fs/Confine.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qw::fs {

namespace {

// Following more links than this is a loop; the kernel gives up at 40 too.
constexpr int kMaxLinks = 40;

// The parts still to walk, the next at the back.
using Parts = std::vector<std::string>;

// Puts the parts of `p` in front of `parts` (empty parts and "." dropped).
void pushFront(Parts& parts, std::string_view p) {
  size_t end = p.size();
  while (end > 0) {
    size_t slash = p.rfind('/', end - 1);
    size_t from = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view c = p.substr(from, end - from);
    if (!c.empty() && c != ".") parts.emplace_back(c);
    if (slash == std::string_view::npos) break;
    end = slash;
  }
}

// Resolves `parts` one by one on top of `out`, an absolute path resolved
// already. `*folder` (when given) tells whether the last part walked is an
// existing folder; false when that is not known.
std::string walk(std::string out, Parts parts, bool* folder = nullptr) {
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  int links = 0;
  bool lastIsFolder = false;
  std::string next;
  char target[PATH_MAX];
  while (!parts.empty()) {
    std::string c = std::move(parts.back());
    parts.pop_back();
    if (c == "..") {
      const size_t slash = out.rfind('/');
      out.resize(slash == 0 || slash == std::string::npos ? 1 : slash);
      lastIsFolder = false;
      continue;
    }
    next = out;
    if (next.back() != '/') next += '/';
    next += c;
    struct stat st;
    const bool exists = ::lstat(next.c_str(), &st) == 0;
    lastIsFolder = exists && S_ISDIR(st.st_mode);
    if (exists && S_ISLNK(st.st_mode)) {
      const ssize_t n = ::readlink(next.c_str(), target, sizeof target);
      if (n > 0 && static_cast<size_t>(n) < sizeof target && ++links <= kMaxLinks) {
        const std::string_view t(target, static_cast<size_t>(n));
        if (t.front() == '/') out.assign(1, '/');
        pushFront(parts, t);
        continue;
      }
    }
    out.swap(next);
  }
  if (folder) *folder = lastIsFolder;
  return out;
}

Parts partsOf(const std::filesystem::path& p) {
  Parts parts;
  pushFront(parts, p.relative_path().native());
  return parts;
}

bool below(const std::filesystem::path& r, const std::filesystem::path& q) {
  auto ri = r.begin(), qi = q.begin();
  for (; ri != r.end(); ++ri, ++qi) {
    if (ri->empty()) continue;  // trailing separator of the root
    if (qi == q.end() || *ri != *qi) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path resolvedPath(const std::filesystem::path& p) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  // Walk component by component so that every link is resolved, dangling
  // ones included: a dangling link inside the folder that points out of it
  // would let a write create a file outside.
  return walk("/", partsOf(abs));
}

bool pathInside(const std::filesystem::path& root, const std::filesystem::path& p) {
  return below(resolvedPath(root), resolvedPath(p));
}

std::optional<std::filesystem::path> resolvedInside(const std::filesystem::path& root,
                                                    const std::filesystem::path& resolvedRoot,
                                                    const std::filesystem::path& p, bool* folder) {
  if (folder) *folder = false;
  auto inside = [](const std::filesystem::path& r, std::filesystem::path q) -> std::optional<std::filesystem::path> {
    if (below(r, q)) return q;
    return std::nullopt;
  };
  if (!root.is_absolute()) return inside(resolvedPath(root), resolvedPath(p));
  // The walk of `p` passes through `root` first and reaches `resolvedRoot`
  // there, so only the part below it needs resolving.
  auto ri = root.begin(), pi = p.begin();
  for (; ri != root.end(); ++ri) {
    if (ri->empty()) continue;
    if (pi == p.end() || *ri != *pi) return inside(resolvedPath(root), resolvedPath(p));
    ++pi;
  }
  Parts rest;
  for (; pi != p.end(); ++pi) rest.push_back(pi->native());
  std::reverse(rest.begin(), rest.end());
  std::erase_if(rest, [](const std::string& c) { return c.empty() || c == "."; });
  return inside(resolvedRoot, walk(resolvedRoot.native(), std::move(rest), folder));
}

bool pathInside(const std::filesystem::path& root, const std::filesystem::path& resolvedRoot,
                const std::filesystem::path& p) {
  return resolvedInside(root, resolvedRoot, p).has_value();
}

}  // namespace qw::fs
