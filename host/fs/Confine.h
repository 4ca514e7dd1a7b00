// Confinement of disk paths: the one place that decides whether a path stays
// inside a folder. Symbolic links are resolved (for the parts that exist), so
// a link inside the folder that points out of it does not count as inside.
#pragma once

#include <filesystem>
#include <optional>

namespace qw::fs {

// The path with ".", ".." and links resolved as far as it exists, the rest
// normalised lexically.
std::filesystem::path resolvedPath(const std::filesystem::path& p);

// True when `p` is `root` itself or lies below it, after resolution.
bool pathInside(const std::filesystem::path& root, const std::filesystem::path& p);
// The same answer, for a caller that keeps `resolvedRoot` (resolvedPath of
// `root`, an absolute path) to check many paths: a `p` that lies lexically
// below `root` has only its part below resolved.
bool pathInside(const std::filesystem::path& root, const std::filesystem::path& resolvedRoot,
                const std::filesystem::path& p);
// The same check, giving the resolution of `p` when it is inside (so a
// caller may check paths below `p` from there), else nullopt. `*folder`
// (when given) is set when the walk below `root` found `p` to be an
// existing folder.
std::optional<std::filesystem::path> resolvedInside(const std::filesystem::path& root,
                                                    const std::filesystem::path& resolvedRoot,
                                                    const std::filesystem::path& p, bool* folder = nullptr);

}  // namespace qw::fs
