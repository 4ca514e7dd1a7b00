// Small shared pieces of the file-system objects: caller path text to disk
// path, errno to the classic error numbers, file times as Date serials,
// wildcard matching and the type description of a file name. Internal to
// host/fs; other folders use FileSystemObject or FileIO.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"

namespace qw::fs {

namespace fserr {
constexpr long BadFileMode = 54;
constexpr long DiskFull = 61;
constexpr long InputPastEnd = 62;
constexpr long AccessError = 75;
}  // namespace fserr

// Callers were written for a platform whose separator is "\": both count.
// Trailing separators are dropped except for the root itself.
std::string diskPath(std::string_view callerPath);
bool endsWithSeparator(std::string_view callerPath);

[[noreturn]] void raiseFs(long number, const std::string& path = "");
// Raises the error that `e` (an errno value) stands for; ENOENT and ENOTDIR
// become `notFound` (53 for a file, 76 for a folder).
[[noreturn]] void raiseErrno(int e, long notFound, const std::string& path = "");

// lstat/stat wrappers: false when the path does not exist.
bool lstatPath(const std::string& path, struct stat& st);
bool statPath(const std::string& path, struct stat& st);
bool isDirectory(const std::string& path);
bool isRegularFile(const std::string& path);
// "Read-only" as the original platform meant it: the owner may not write.
bool isReadOnly(const struct stat& st);

// Local-time Date serials of a file's times. Creation time comes from statx
// where the file system records it, else the change time.
double toDateSerial(const struct timespec& ts);
double createdSerial(const std::string& path, const struct stat& st);

// "*" and "?" in `pattern`; letters match without regard to case, as names
// did on the original platform.
bool hasWildcard(std::string_view s);
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The file-type text a folder listing shows ("JPEG 图像", "TXT 文件").
std::string typeDescription(std::string_view fileName);

// Last path component and the folder before it ("/a/b" -> "b", "/a").
std::string lastComponent(const std::string& path);
std::string parentOf(const std::string& path);
std::string joinPath(const std::string& folder, std::string_view name);

// The absolute, normalised form of a caller path (Folder.Path, File.Path).
std::string absolutePath(std::string_view callerPath);

// Optional trailing parameters: raises 450 unless min <= count <= max. An
// argument that is absent or Empty takes its default.
void argCount(Args a, size_t min, size_t max, std::string_view member);
bool hasArg(Args a, size_t i);
bool boolArg(Args a, size_t i, bool dflt);
long longArg(Args a, size_t i, long dflt);
std::string strArg(Args a, size_t i, const std::string& dflt);

}  // namespace qw::fs
