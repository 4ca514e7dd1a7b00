#include "host/fs/Confine.h"

#include <deque>
#include <vector>

namespace qw::fs {

namespace {

// Following more links than this is a loop; the kernel gives up at 40 too.
constexpr int kMaxLinks = 40;

void pushFront(std::deque<std::filesystem::path>& parts, const std::filesystem::path& p) {
  std::vector<std::filesystem::path> v;
  for (const auto& c : p.relative_path()) v.push_back(c);
  for (auto it = v.rbegin(); it != v.rend(); ++it) parts.push_front(*it);
}

// Resolves `parts` one by one on top of `out`, a path resolved already.
// `*folder` (when given) tells whether the last part walked is an existing
// folder; false when that is not known.
std::filesystem::path walk(std::filesystem::path out, std::deque<std::filesystem::path> parts, bool* folder = nullptr) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int links = 0;
  bool lastIsFolder = false;
  while (!parts.empty()) {
    fs::path c = parts.front();
    parts.pop_front();
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (out != out.root_path()) out = out.parent_path();
      lastIsFolder = false;
      continue;
    }
    fs::path next = out / c;
    fs::file_status st = fs::symlink_status(next, ec);
    lastIsFolder = !ec && fs::is_directory(st);
    if (!ec && fs::is_symlink(st)) {
      fs::path target = fs::read_symlink(next, ec);
      if (!ec && ++links <= kMaxLinks) {
        if (target.is_absolute()) out = target.root_path();
        pushFront(parts, target);
        continue;
      }
    }
    out = std::move(next);
  }
  if (folder) *folder = lastIsFolder;
  return out;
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
  std::deque<fs::path> parts;
  pushFront(parts, abs);
  return walk(abs.root_path().empty() ? fs::path("/") : abs.root_path(), std::move(parts));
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
  std::deque<std::filesystem::path> rest(pi, p.end());
  return inside(resolvedRoot, walk(resolvedRoot, std::move(rest), folder));
}

bool pathInside(const std::filesystem::path& root, const std::filesystem::path& resolvedRoot,
                const std::filesystem::path& p) {
  return resolvedInside(root, resolvedRoot, p).has_value();
}

}  // namespace qw::fs
