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
std::filesystem::path walk(std::filesystem::path out, std::deque<std::filesystem::path> parts) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int links = 0;
  while (!parts.empty()) {
    fs::path c = parts.front();
    parts.pop_front();
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (out != out.root_path()) out = out.parent_path();
      continue;
    }
    fs::path next = out / c;
    fs::file_status st = fs::symlink_status(next, ec);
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

bool pathInside(const std::filesystem::path& root, const std::filesystem::path& resolvedRoot,
                const std::filesystem::path& p) {
  // The walk of `p` passes through `root` first and reaches `resolvedRoot`
  // there, so only the part below it needs resolving.
  if (!root.is_absolute()) return pathInside(root, p);
  auto ri = root.begin(), pi = p.begin();
  for (; ri != root.end(); ++ri) {
    if (ri->empty()) continue;
    if (pi == p.end() || *ri != *pi) return pathInside(root, p);
    ++pi;
  }
  std::deque<std::filesystem::path> rest(pi, p.end());
  return below(resolvedRoot, walk(resolvedRoot, std::move(rest)));
}

}  // namespace qw::fs
