/*
 * Turns caller text into the forms the disk calls need, and disk results into the errors, dates
 * and type texts callers see. Paths pass through diskPath first: lastComponent and parentOf look
 * only for "/" and expect no trailing separator, while absolutePath makes that conversion itself.
 * A failed system call goes from raiseErrno, which picks the error number, to raiseFs, which adds
 * the text and path and does not return. Nothing here keeps state between calls; the argument
 * helpers at the end apply one meaning of "omitted" to optional parameters.
 */
#include "host/fs/FsUtil.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "host/core/DateParse.h"
#include "host/core/Error.h"

namespace qw::fs {

// Folds each "\" to "/" before the duplicate check, so mixed runs collapse too: "\a\/b\" becomes
// "/a/b". An empty path stays empty, and a path of separators alone ends as "/".
std::string diskPath(std::string_view callerPath) {
  std::string out;
  out.reserve(callerPath.size());
  for (char c : callerPath) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// Must be asked of the caller's own text, since diskPath removes the trailing separator this looks
// for.
bool endsWithSeparator(std::string_view p) {
  return !p.empty() && (p.back() == '/' || p.back() == '\\');
}

namespace {

const char* describe(long number) {
  switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::FileNotFound: return "File not found";
    case fserr::BadFileMode: return "Bad file mode";
    case err::FileAlreadyExists: return "File already exists";
    case fserr::DiskFull: return "Disk full";
    case fserr::InputPastEnd: return "Input past end of file";
    case err::PermissionDenied: return "Permission denied";
    case fserr::AccessError: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return "File system error";
  }
}

}  // namespace

void raiseFs(long number, const std::string& path) {
  std::string d = describe(number);
  // With a path the text reads "File not found: 'x.txt'"; an empty path leaves the plain text.
  if (!path.empty()) d += ": '" + path + "'";
  raise(number, d, "FileSystemObject");
}

// The case groups have no break because raiseFs never returns; if it ever could, control would run
// on into the next group. An errno not listed becomes a path/file access error.
void raiseErrno(int e, long notFound, const std::string& path) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: raiseFs(notFound, path);
    case EEXIST:
    case ENOTEMPTY: raiseFs(err::FileAlreadyExists, path);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EISDIR: raiseFs(err::PermissionDenied, path);
    case ENOSPC:
    case EDQUOT: raiseFs(fserr::DiskFull, path);
    case EINVAL: raiseFs(err::InvalidProcedureCall, path);
    default: raiseFs(fserr::AccessError, path);
  }
}

// Looks at a link itself, so a dangling link counts as present here, while statPath follows it and
// reports false. Both also return false for an empty path, and st is meaningful only after true.
bool lstatPath(const std::string& path, struct stat& st) {
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}
bool statPath(const std::string& path, struct stat& st) {
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}
bool isDirectory(const std::string& path) {
  struct stat st;
  return statPath(path, st) && S_ISDIR(st.st_mode);
}
bool isRegularFile(const std::string& path) {
  struct stat st;
  return statPath(path, st) && S_ISREG(st.st_mode);
}
bool isReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// tm counts years from 1900 and months from 0, hence the two offsets. The nanoseconds are dropped,
// so serials have whole-second precision.
double toDateSerial(const struct timespec& ts) {
  std::tm tm{};
  time_t t = ts.tv_sec;
  localtime_r(&t, &tm);
  return civilToSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         timeToFraction(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

double createdSerial(const std::string& path, const struct stat& st) {
#ifdef STATX_BTIME
  struct statx sx;
  // The call can succeed on a file system that records no creation time, so the returned mask has
  // to be checked before stx_btime is used.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    struct timespec ts{static_cast<time_t>(sx.stx_btime.tv_sec), sx.stx_btime.tv_nsec};
    return toDateSerial(ts);
  }
#else
  (void)path;
#endif
  return toDateSerial(st.st_ctim);
}

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

namespace {
// Folds ASCII letters only; the bytes of multi-byte UTF-8 characters pass through unchanged.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
}  // namespace

bool wildcardMatch(std::string_view pat, std::string_view name) {
  // Greedy matching with one backtrack point: linear for any pattern.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a "*" in the pattern is a wildcard even when the
    // name has a "*" at that place.
    if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pat.size() && (pat[p] == '?' || fold(pat[p]) == fold(name[n]))) {
      if (pat[p] == '?') {
        // "?" stands for one character, not one byte.
        ++n;
        while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
        ++p;
      } else {
        ++p;
        ++n;
      }
    } else if (star != std::string_view::npos) {
      // On a mismatch the last "*" takes one more byte and matching resumes after it. For "a*c"
      // and "abcc", "*" first takes nothing, then "b", then "bc", and the final "c" matches.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

// The text after the last dot decides: "a.JPG" is looked up as "jpg", and an unknown "x.abc" gives
// "ABC 文件". A name with no dot, or ending in one, has no extension to show.
std::string typeDescription(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == fileName.size()) return "文件";
  std::string ext(fileName.substr(dot + 1));
  std::string lower, upper;
  for (char c : ext) {
    lower += fold(c);
    upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  struct Known {
    const char* ext;
    const char* text;
  };
  static const Known known[] = {
      {"jpg", "JPEG 图像"},   {"jpeg", "JPEG 图像"},     {"jpe", "JPEG 图像"},
      {"gif", "GIF 图像"},    {"png", "PNG 图像"},       {"bmp", "BMP 图像"},
      {"ico", "图标"},        {"txt", "文本文档"},       {"log", "文本文档"},
      {"htm", "HTML 文档"},   {"html", "HTML 文档"},     {"shtml", "SHTML 文档"},
      {"xml", "XML 文档"},    {"css", "层叠样式表文档"}, {"js", "JScript 脚本文件"},
      {"zip", "ZIP 压缩文件"}, {"rar", "RAR 压缩文件"},   {"mp3", "MP3 格式声音"},
      {"wav", "波形声音"},    {"avi", "视频剪辑"},       {"exe", "应用程序"},
      {"swf", "Flash 影片"},  {"pdf", "PDF 文档"},       {"ini", "配置设置"},
  };
  for (const Known& k : known)
    if (lower == k.ext) return k.text;
  return upper + " 文件";
}

std::string lastComponent(const std::string& path) {
  if (path == "/") return "";
  size_t s = path.rfind('/');
  return s == std::string::npos ? path : path.substr(s + 1);
}

// "/a" gives "/", while "/" itself and a bare name give "", meaning there is no parent in the
// text.
std::string parentOf(const std::string& path) {
  size_t s = path.rfind('/');
  if (s == std::string::npos || path == "/") return "";
  if (s == 0) return "/";
  return path.substr(0, s);
}

std::string joinPath(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

// Normalises by text alone, so ".." is removed without resolving symbolic links. An empty path
// means the current folder: "/w/." normalises to "/w/", and the loop below drops that last
// separator.
std::string absolutePath(std::string_view callerPath) {
  std::string p = diskPath(callerPath);
  std::error_code ec;
  std::filesystem::path a = std::filesystem::absolute(p.empty() ? "." : p, ec);
  std::string out = (ec ? std::filesystem::path(p) : a).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

void argCount(Args a, size_t min, size_t max, std::string_view member) {
  if (a.size() < min || a.size() > max)
    raise(err::WrongArgumentCount,
          "Wrong number of arguments or invalid property assignment: '" + std::string(member) + "'");
}

// The other readers go through this test, so an index past the end is never read.
bool hasArg(Args a, size_t i) { return i < a.size() && !a[i].isEmpty(); }
bool boolArg(Args a, size_t i, bool dflt) { return hasArg(a, i) ? a[i].boolean() : dflt; }
long longArg(Args a, size_t i, long dflt) { return hasArg(a, i) ? a[i].lng() : dflt; }
std::string strArg(Args a, size_t i, const std::string& dflt) {
  return hasArg(a, i) ? a[i].str() : dflt;
}

}  // namespace qw::fs
