#include "host/fs/Confine.h"

namespace qw::fs {

std::filesystem::path resolvedPath(const std::filesystem::path& p) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(p, ec);
  if (ec) return p.lexically_normal();
  // weakly_canonical resolves the existing prefix through links and
  // normalises the remainder.
  auto r = std::filesystem::weakly_canonical(abs, ec);
  if (ec) return abs.lexically_normal();
  return r;
}

bool pathInside(const std::filesystem::path& root, const std::filesystem::path& p) {
  auto r = resolvedPath(root);
  auto q = resolvedPath(p);
  auto ri = r.begin(), qi = q.begin();
  for (; ri != r.end(); ++ri, ++qi) {
    if (ri->empty()) continue;  // trailing separator of the root
    if (qi == q.end() || *ri != *qi) return false;
  }
  return true;
}

}  // namespace qw::fs
