/*
 * Represents a file by its absolute path alone and examines the disk again whenever a size, date
 * or attribute is asked for. Properties that need the disk go through statOf(), so a file that has
 * vanished raises file not found at the next such read, while name, type and path come from the
 * string. Changes on disk are handed to the ops functions, and rename and move then update path_
 * so the object follows the file.
 */
#include "host/fs/File.h"

#include <sys/stat.h>

#include "host/core/Error.h"
#include "host/fs/Drive.h"
#include "host/fs/Folder.h"
#include "host/fs/FsOps.h"
#include "host/fs/FsUtil.h"
#include "host/fs/TextStream.h"

namespace qw::fs {

namespace {

// A folder counts as not found here, just like a missing path.
struct stat statOf(const std::string& p) {
  struct stat st;
  if (!statPath(p, st) || S_ISDIR(st.st_mode)) raiseFs(err::FileNotFound, p);
  return st;
}

// The classic attribute bits: 1 read-only, 2 hidden, 32 archive, 1024 link.
long attributesOf(const std::string& p, const struct stat& st, bool folder) {
  // 16 marks a folder and takes the place of 32. A read-only file named .conf gives 32 + 1 + 2 =
  // 35.
  long a = folder ? 16 : 32;
  if (isReadOnly(st)) a |= 1;
  std::string n = lastComponent(p);
  if (!n.empty() && n[0] == '.') a |= 2;
  struct stat ls;
  if (lstatPath(p, ls) && S_ISLNK(ls.st_mode)) a |= 1024;
  return a;
}

}  // namespace

std::shared_ptr<File> File::open(const std::string& path) {
  std::string p = absolutePath(path);
  // Called only for the error it raises; the result is not needed.
  statOf(p);
  return std::shared_ptr<File>(new File(p));
}

std::string File::name() const { return lastComponent(path_); }
uint64_t File::size() const { return static_cast<uint64_t>(statOf(path_).st_size); }
std::string File::type() const { return typeDescription(name()); }
double File::dateCreated() const { return createdSerial(path_, statOf(path_)); }
double File::dateLastModified() const { return toDateSerial(statOf(path_).st_mtim); }
std::shared_ptr<Folder> File::parentFolder() const { return Folder::open(parentOf(path_)); }

void File::rename(const std::string& newName) {
  statOf(path_);
  ops::rename(path_, newName);
  // Reached only when the rename went through, so after an error the object still names the old
  // file. /data/a.txt renamed to b.txt becomes /data/b.txt.
  path_ = joinPath(parentOf(path_), newName);
}

// path_ stays as it was, so later reads of size or dates raise file not found.
void File::remove(bool force) { ops::deleteFile(path_, force); }
void File::copy(const std::string& dst, bool overwrite) { ops::copyFile(path_, dst, overwrite); }

void File::move(const std::string& dst) {
  // A trailing separator means "into this folder": moving a.txt to /old/ gives /old/a.txt. This
  // must match where ops::moveFile puts the file, as that call receives dst unchanged.
  std::string target = endsWithSeparator(dst) ? joinPath(diskPath(dst), name()) : diskPath(dst);
  ops::moveFile(path_, dst);
  path_ = absolutePath(target);
}

std::shared_ptr<TextStream> File::openAsTextStream(int iomode, int format) {
  // Makes a missing file raise for writing and appending too, before TextStream::open sees the
  // path.
  statOf(path_);
  return TextStream::open(path_, iomode, format);
}

const MemberTable& File::members() const {
  using M = Members<File>;
  // Members entered with -1 take optional arguments and check the count themselves through
  // argCount. ShortName and ShortPath give the ordinary name and path.
  static const MemberTable t{
      M::get("Name", &File::Name),
      M::put("Name", &File::SetName, 1, AllByVal),
      M::get("Path", &File::Path),
      M::get("", &File::Path),
      M::get("ShortName", &File::Name),
      M::get("ShortPath", &File::Path),
      M::get("Size", &File::Size),
      M::get("Type", &File::Type),
      M::get("DateCreated", &File::DateCreated),
      M::get("DateLastModified", &File::DateLastModified),
      M::get("DateLastAccessed", &File::DateLastAccessed),
      M::get("ParentFolder", &File::ParentFolder),
      M::get("Attributes", &File::Attributes),
      M::put("Attributes", &File::SetAttributes, 1, AllByVal),
      M::get("Drive", &File::Drive),
      M::method("Delete", &File::Delete, -1),
      M::method("Copy", &File::Copy, -1),
      M::method("Move", &File::Move, 1, AllByVal),
      M::method("OpenAsTextStream", &File::OpenAsTextStream, -1),
  };
  return t;
}

Variant File::Name(Args) { return Variant(name()); }
Variant File::SetName(Args a) {
  rename(a[0].str());
  return {};
}
Variant File::Path(Args) { return Variant(path_); }
Variant File::Size(Args) { return Variant(static_cast<long long>(size())); }
Variant File::Type(Args) { return Variant(type()); }
Variant File::DateCreated(Args) { return Variant::date(dateCreated()); }
Variant File::DateLastModified(Args) { return Variant::date(dateLastModified()); }
Variant File::DateLastAccessed(Args) { return Variant::date(toDateSerial(statOf(path_).st_atim)); }
Variant File::ParentFolder(Args) { return Variant(parentFolder()); }
Variant File::Attributes(Args) { return Variant(attributesOf(path_, statOf(path_), false)); }
// Only bit 1 is acted on; other bits in the value change nothing.
Variant File::SetAttributes(Args a) {
  struct stat st = statOf(path_);
  mode_t m = st.st_mode & 07777;
  // Setting read-only removes write permission for everyone, 0664 to 0444; clearing it gives write
  // back to the owner alone, 0444 to 0644.
  m = (a[0].lng() & 1) ? (m & ~static_cast<mode_t>(0222)) : (m | S_IWUSR);
  if (::chmod(path_.c_str(), m) != 0) raiseFs(err::PermissionDenied, path_);
  return {};
}
// Before "::" C++ looks up only types and namespaces, so Drive::of means the class although this
// method has the same name.
Variant File::Drive(Args) { return Variant(Drive::of(path_)); }
Variant File::Delete(Args a) {
  argCount(a, 0, 1, "File.Delete");
  remove(boolArg(a, 0, false));
  return {};
}
// Overwrites an existing target unless the second argument says otherwise. The count is checked
// before a[0] is read.
Variant File::Copy(Args a) {
  argCount(a, 1, 2, "File.Copy");
  copy(a[0].str(), boolArg(a, 1, true));
  return {};
}
Variant File::Move(Args a) {
  move(a[0].str());
  return {};
}
// Without arguments the file opens for reading as TextStream::Ascii.
Variant File::OpenAsTextStream(Args a) {
  argCount(a, 0, 2, "File.OpenAsTextStream");
  return Variant(openAsTextStream(static_cast<int>(longArg(a, 0, TextStream::ForReading)),
                                  static_cast<int>(longArg(a, 1, TextStream::Ascii))));
}

}  // namespace qw::fs
