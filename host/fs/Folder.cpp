/*
 * Gives native and late-bound callers one folder on disk, of which the object keeps nothing but an
 * absolute path. Dates, size and listings are read from the disk at each call, so a folder that
 * has since gone shows up as a raised error, not as stale data. Changes are handed to the
 * functions in ops; rename and move then rewrite path_ so that the same object follows its folder.
 * Late-bound calls arrive through members(), whose handlers unpack the arguments and wrap the
 * native results in a Variant.
 */
#include "host/fs/Folder.h"

#include <sys/stat.h>

#include "host/core/Error.h"
#include "host/fs/Drive.h"
#include "host/fs/File.h"
#include "host/fs/FsOps.h"
#include "host/fs/FsUtil.h"
#include "host/fs/TextStream.h"

namespace qw::fs {

namespace {

// Doubles as the existence check: it returns only for a path that is a folder now, so callers can
// use the result without testing it.
struct stat statOf(const std::string& p) {
  struct stat st;
  if (!statPath(p, st) || !S_ISDIR(st.st_mode)) raiseFs(err::PathNotFound, p);
  return st;
}

}  // namespace

std::shared_ptr<Folder> Folder::open(const std::string& path) {
  std::string p = absolutePath(path);
  statOf(p);
  // The constructor is private, which rules out make_shared here.
  return std::shared_ptr<Folder>(new Folder(p));
}

std::string Folder::name() const { return lastComponent(path_); }
uint64_t Folder::size() const { return ops::folderSize(path_); }
double Folder::dateCreated() const { return createdSerial(path_, statOf(path_)); }
double Folder::dateLastModified() const { return toDateSerial(statOf(path_).st_mtim); }

std::shared_ptr<Folder> Folder::parentFolder() const {
  if (isRoot()) return nullptr;
  // Goes through open(), so a parent that can't be read as a folder raises PathNotFound; nullptr
  // is kept for the root.
  return open(parentOf(path_));
}

std::shared_ptr<FsCollection<Folder>> Folder::subFolders() const {
  std::vector<std::shared_ptr<Folder>> v;
  // listNames has just established that these are folders, so they are built directly, without the
  // second look at the disk that open() would take.
  for (const std::string& n : ops::listNames(path_, true))
    v.push_back(std::shared_ptr<Folder>(new Folder(joinPath(path_, n))));
  return std::make_shared<FsCollection<Folder>>(std::move(v));
}

std::shared_ptr<FsCollection<File>> Folder::files() const {
  std::vector<std::shared_ptr<File>> v;
  for (const std::string& n : ops::listNames(path_, false)) {
    // A dangling link lists nowhere: it cannot be opened as a file.
    if (!isRegularFile(joinPath(path_, n))) continue;
    try {
      v.push_back(File::open(joinPath(path_, n)));
    } catch (const Error&) {
      // Removed since it was listed.
    }
  }
  return std::make_shared<FsCollection<File>>(std::move(v));
}

void Folder::rename(const std::string& newName) {
  statOf(path_);
  if (isRoot()) raiseFs(err::PermissionDenied, path_);
  ops::rename(path_, newName);
  // Reached only if ops::rename did not raise, so after a failure the object still names the old
  // folder. "/a/b" renamed to "c" becomes "/a/c".
  path_ = joinPath(parentOf(path_), newName);
}

void Folder::remove(bool force) { ops::deleteFolder(path_, force); }
void Folder::copy(const std::string& dst, bool overwrite) { ops::copyFolder(path_, dst, overwrite); }

void Folder::move(const std::string& dst) {
  // Has to agree with targetFor in FsOps.cpp, which picks the real destination: from "/a/b", "/x/"
  // leads to "/x/b", while "/x/c" is taken as the new path itself.
  std::string target = endsWithSeparator(dst) ? joinPath(diskPath(dst), name()) : diskPath(dst);
  ops::moveFolder(path_, dst);
  path_ = absolutePath(target);
}

const MemberTable& Folder::members() const {
  using M = Members<Folder>;
  // Built on the first call and shared by all Folder objects. The methods registered with -1 check
  // their own argument range with argCount; Move has a fixed count of 1 and doesn't.
  static const MemberTable t{
      M::get("Name", &Folder::Name),
      M::put("Name", &Folder::SetName, 1, AllByVal),
      M::get("Path", &Folder::Path),
      M::get("", &Folder::Path),
      M::get("ShortName", &Folder::Name),
      M::get("ShortPath", &Folder::Path),
      M::get("Size", &Folder::Size),
      M::get("Type", &Folder::Type),
      M::get("DateCreated", &Folder::DateCreated),
      M::get("DateLastModified", &Folder::DateLastModified),
      M::get("DateLastAccessed", &Folder::DateLastAccessed),
      M::get("ParentFolder", &Folder::ParentFolder),
      M::get("IsRootFolder", &Folder::IsRootFolder),
      M::get("Attributes", &Folder::Attributes),
      M::get("Drive", &Folder::Drive),
      M::get("SubFolders", &Folder::SubFolders),
      M::get("Files", &Folder::Files),
      M::method("Delete", &Folder::Delete, -1),
      M::method("Copy", &Folder::Copy, -1),
      M::method("Move", &Folder::Move, 1, AllByVal),
      M::method("CreateTextFile", &Folder::CreateTextFile, -1),
  };
  return t;
}

Variant Folder::Name(Args) { return Variant(name()); }
Variant Folder::SetName(Args a) {
  rename(a[0].str());
  return {};
}
Variant Folder::Path(Args) { return Variant(path_); }
Variant Folder::Size(Args) { return Variant(static_cast<long long>(size())); }
Variant Folder::Type(Args) { return Variant("文件夹"); }
Variant Folder::DateCreated(Args) { return Variant::date(dateCreated()); }
Variant Folder::DateLastModified(Args) { return Variant::date(dateLastModified()); }
Variant Folder::DateLastAccessed(Args) { return Variant::date(toDateSerial(statOf(path_).st_atim)); }
Variant Folder::ParentFolder(Args) { return Variant(ObjectRef(parentFolder())); }
Variant Folder::IsRootFolder(Args) { return Variant(isRoot()); }
Variant Folder::Attributes(Args) {
  struct stat st = statOf(path_);
  // A bit mask that starts at 16 for any folder. A read-only folder named ".cfg" gives 16 | 1 | 2
  // = 19.
  long a = 16;
  if (isReadOnly(st)) a |= 1;
  if (!name().empty() && name()[0] == '.') a |= 2;
  return Variant(a);
}
Variant Folder::Drive(Args) { return Variant(Drive::of(path_)); }
Variant Folder::SubFolders(Args) { return Variant(subFolders()); }
Variant Folder::Files(Args) { return Variant(files()); }
Variant Folder::Delete(Args a) {
  argCount(a, 0, 1, "Folder.Delete");
  remove(boolArg(a, 0, false));
  return {};
}
Variant Folder::Copy(Args a) {
  argCount(a, 1, 2, "Folder.Copy");
  // Overwriting is the default when the second argument is left out, whereas Delete defaults to
  // not forcing.
  copy(a[0].str(), boolArg(a, 1, true));
  return {};
}
Variant Folder::Move(Args a) {
  move(a[0].str());
  return {};
}
Variant Folder::CreateTextFile(Args a) {
  argCount(a, 1, 3, "Folder.CreateTextFile");
  std::string p = joinPath(path_, diskPath(a[0].str()));
  bool overwrite = boolArg(a, 1, true);
  struct stat st;
  // An existing file is an error only when the caller passed false for overwrite; otherwise the
  // open for writing goes ahead.
  if (statPath(p, st) && !overwrite) raiseFs(err::FileAlreadyExists, p);
  return Variant(TextStream::open(p, TextStream::ForWriting,
                                  boolArg(a, 2, false) ? TextStream::Unicode : TextStream::Ascii));
}

}  // namespace qw::fs
