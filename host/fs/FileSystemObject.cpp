/*
 * Gives scripts and C++ callers one set of operations on files, folders, text streams and path
 * text. A script call is looked up in the member table and reaches a capitalised method, which
 * unpacks the arguments, fills in defaults and, in nearly every case, forwards to the native
 * method of the same name in lower case. Deleting, copying, moving and creating folders goes to
 * ops with the path as the caller gave it; lookups and text files go through diskPath first and
 * yield Folder, File, Drive or TextStream objects. The object keeps no data between calls.
 */
#include "host/fs/FileSystemObject.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "host/core/Error.h"
#include "host/fs/Drive.h"
#include "host/fs/File.h"
#include "host/fs/Folder.h"
#include "host/fs/FsOps.h"
#include "host/fs/FsUtil.h"
#include "host/fs/TextStream.h"

namespace qw::fs {

namespace {

// std::string has no implicit conversion from string_view, and the ops functions are handed
// strings.
std::string str(std::string_view s) { return std::string(s); }

// Chooses between the two "missing" errors by looking at the parent. For "/a/no/x.txt" without a
// folder "/a/no" it is PathNotFound; when that folder exists it is FileNotFound. A bare name has
// an empty parent and so gives FileNotFound.
[[noreturn]] void raiseMissingFile(const std::string& p) {
  std::string parent = parentOf(p);
  if (!parent.empty() && !isDirectory(parent)) raiseFs(err::PathNotFound, p);
  raiseFs(err::FileNotFound, p);
}

}  // namespace

bool FileSystemObject::folderExists(std::string_view path) const {
  return isDirectory(diskPath(path));
}

// Whatever can be statted and is no directory counts as a file, so special files such as devices
// do too.
bool FileSystemObject::fileExists(std::string_view path) const {
  std::string p = diskPath(path);
  struct stat st;
  return statPath(p, st) && !S_ISDIR(st.st_mode);
}

// A failure to create raises from ops before anything is opened, so a returned Folder stands for a
// folder this call made.
std::shared_ptr<Folder> FileSystemObject::createFolder(std::string_view path) {
  ops::createFolder(str(path));
  return Folder::open(diskPath(path));
}

void FileSystemObject::deleteFolder(std::string_view path, bool force) {
  ops::deleteFolder(str(path), force);
}
void FileSystemObject::deleteFile(std::string_view path, bool force) {
  ops::deleteFile(str(path), force);
}
// Both paths go on exactly as given, because wildcards in the source and a separator at the end of
// the destination decide what ops does. The same holds for the other copy, move and delete
// methods.
void FileSystemObject::copyFile(std::string_view src, std::string_view dst, bool overwrite) {
  ops::copyFile(str(src), str(dst), overwrite);
}
void FileSystemObject::copyFolder(std::string_view src, std::string_view dst, bool overwrite) {
  ops::copyFolder(str(src), str(dst), overwrite);
}
// There is no overwrite choice for moves: a destination that exists is an error, not a
// replacement.
void FileSystemObject::moveFile(std::string_view src, std::string_view dst) {
  ops::moveFile(str(src), str(dst));
}
void FileSystemObject::moveFolder(std::string_view src, std::string_view dst) {
  ops::moveFolder(str(src), str(dst));
}

std::shared_ptr<Folder> FileSystemObject::getFolder(std::string_view path) const {
  return Folder::open(diskPath(path));
}
std::shared_ptr<File> FileSystemObject::getFile(std::string_view path) const {
  return File::open(diskPath(path));
}
std::shared_ptr<Drive> FileSystemObject::getDrive(std::string_view path) const {
  return Drive::of(diskPath(path));
}

std::shared_ptr<Folder> FileSystemObject::getSpecialFolder(int which) const {
  // The temporary folder is the one special folder supported; any other number raises.
  if (which != 2) raiseFs(err::InvalidProcedureCall);
  std::error_code ec;
  // The error_code form does not throw; when the system names no usable temporary folder, "/tmp"
  // is taken instead.
  auto t = std::filesystem::temp_directory_path(ec);
  return Folder::open(ec ? "/tmp" : t.string());
}

std::shared_ptr<TextStream> FileSystemObject::createTextFile(std::string_view path,
                                                             bool overwrite, bool unicode) {
  std::string p = diskPath(path);
  struct stat st;
  // Without `overwrite`, whatever is at the path blocks the call, a folder included. The test has
  // to come before the open, which starts a replacement.
  if (statPath(p, st) && !overwrite) raiseFs(err::FileAlreadyExists, p);
  return TextStream::open(p, TextStream::ForWriting,
                          unicode ? TextStream::Unicode : TextStream::Ascii);
}

std::shared_ptr<TextStream> FileSystemObject::openTextFile(std::string_view path, int iomode,
                                                           bool create, int format) {
  std::string p = diskPath(path);
  // The check is for writing and appending only, where the open could otherwise create the file. A
  // missing file opened for reading is left to TextStream::open to refuse.
  if (iomode != TextStream::ForReading && !create) {
    struct stat st;
    if (!statPath(p, st)) raiseMissingFile(p);
  }
  return TextStream::open(p, iomode, format);
}

std::string FileSystemObject::getFileName(std::string_view path) {
  return lastComponent(diskPath(path));
}

// Takes what follows the last dot: "x.tar.gz" gives "gz". No dot and a dot at the very end both
// give an empty string.
std::string FileSystemObject::getExtensionName(std::string_view path) {
  std::string n = getFileName(path);
  size_t dot = n.rfind('.');
  return dot == std::string::npos ? "" : n.substr(dot + 1);
}

// Cuts at the last dot, so "x.tar.gz" gives "x.tar". A name whose only dot comes first, such as
// ".profile", has an empty base name.
std::string FileSystemObject::getBaseName(std::string_view path) {
  std::string n = getFileName(path);
  size_t dot = n.rfind('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}

std::string FileSystemObject::getParentFolderName(std::string_view path) {
  return parentOf(diskPath(path));
}

std::string FileSystemObject::getAbsolutePathName(std::string_view path) {
  return absolutePath(path);
}

// Joins with one separator: "/a" and "b.htm" get a "/" between them, while "/a\" and "\b.htm" lose
// the name's leading one and give "/a\b.htm". Separators already there are not translated, and an
// empty part returns the other unchanged.
std::string FileSystemObject::buildPath(std::string_view path, std::string_view name) {
  if (path.empty()) return str(name);
  if (name.empty()) return str(path);
  bool left = endsWithSeparator(path);
  bool right = name.front() == '/' || name.front() == '\\';
  if (left && right) return str(path) + str(name.substr(1));
  if (left || right) return str(path) + str(name);
  return str(path) + "/" + str(name);
}

std::string FileSystemObject::getTempName() {
  // Each thread seeds and uses a generator of its own, so no lock is needed.
  thread_local std::mt19937 gen{std::random_device{}()};
  static const char hex[] = "0123456789ABCDEF";
  std::string s = "rad";
  // Five hex digits between "rad" and ".tmp" make 12 characters. Nothing is created or looked up
  // on disk, so the name is not reserved for the caller.
  for (int i = 0; i < 5; ++i) s += hex[gen() % 16];
  return s + ".tmp";
}

const MemberTable& FileSystemObject::members() const {
  using M = Members<FileSystemObject>;
  using F = FileSystemObject;
  // Built once, on the first call, and shared by all objects of the class. Methods listed with -1
  // take optional arguments and check their count themselves through argCount; the others index
  // their arguments directly and depend on the count given here.
  static const MemberTable t{
      M::method("FolderExists", &F::FolderExists, 1, AllByVal),
      M::method("FileExists", &F::FileExists, 1, AllByVal),
      M::method("DriveExists", &F::DriveExists, 1, AllByVal),
      M::method("CreateFolder", &F::CreateFolder, 1, AllByVal),
      M::method("DeleteFolder", &F::DeleteFolder, -1),
      M::method("DeleteFile", &F::DeleteFile, -1),
      M::method("CopyFile", &F::CopyFile, -1),
      M::method("CopyFolder", &F::CopyFolder, -1),
      M::method("MoveFile", &F::MoveFile, 2, AllByVal),
      M::method("MoveFolder", &F::MoveFolder, 2, AllByVal),
      M::method("GetFolder", &F::GetFolder, 1, AllByVal),
      M::method("GetFile", &F::GetFile, 1, AllByVal),
      M::method("GetDrive", &F::GetDrive, 1, AllByVal),
      M::method("GetDriveName", &F::GetDriveName, 1, AllByVal),
      M::method("GetSpecialFolder", &F::GetSpecialFolder, 1, AllByVal),
      M::method("CreateTextFile", &F::CreateTextFile, -1),
      M::method("OpenTextFile", &F::OpenTextFile, -1),
      M::method("GetExtensionName", &F::GetExtensionName, 1, AllByVal),
      M::method("GetBaseName", &F::GetBaseName, 1, AllByVal),
      M::method("GetFileName", &F::GetFileName, 1, AllByVal),
      M::method("GetParentFolderName", &F::GetParentFolderName, 1, AllByVal),
      M::method("GetAbsolutePathName", &F::GetAbsolutePathName, 1, AllByVal),
      M::method("BuildPath", &F::BuildPath, 2, AllByVal),
      M::method("GetTempName", &F::GetTempName, 0),
  };
  return t;
}

Variant FileSystemObject::FolderExists(Args a) { return folderExists(a[0].text()); }
Variant FileSystemObject::FileExists(Args a) { return fileExists(a[0].text()); }
// An empty name counts as an existing drive; otherwise an existing directory does.
Variant FileSystemObject::DriveExists(Args a) {
  std::string p = a[0].text();
  return p.empty() || isDirectory(diskPath(p));
}
Variant FileSystemObject::CreateFolder(Args a) { return Variant(createFolder(a[0].str())); }
Variant FileSystemObject::DeleteFolder(Args a) {
  // The count is checked before a[0] is touched, since the table sets no fixed number for this
  // method.
  argCount(a, 1, 2, "FileSystemObject.DeleteFolder");
  deleteFolder(a[0].str(), boolArg(a, 1, false));
  return {};
}
Variant FileSystemObject::DeleteFile(Args a) {
  argCount(a, 1, 2, "FileSystemObject.DeleteFile");
  deleteFile(a[0].str(), boolArg(a, 1, false));
  return {};
}
Variant FileSystemObject::CopyFile(Args a) {
  argCount(a, 2, 3, "FileSystemObject.CopyFile");
  // Overwriting is the default when the third argument is left out, as in the native method.
  copyFile(a[0].str(), a[1].str(), boolArg(a, 2, true));
  return {};
}
Variant FileSystemObject::CopyFolder(Args a) {
  argCount(a, 2, 3, "FileSystemObject.CopyFolder");
  copyFolder(a[0].str(), a[1].str(), boolArg(a, 2, true));
  return {};
}
Variant FileSystemObject::MoveFile(Args a) {
  moveFile(a[0].str(), a[1].str());
  return {};
}
Variant FileSystemObject::MoveFolder(Args a) {
  moveFolder(a[0].str(), a[1].str());
  return {};
}
Variant FileSystemObject::GetFolder(Args a) { return Variant(getFolder(a[0].str())); }
Variant FileSystemObject::GetFile(Args a) { return Variant(getFile(a[0].str())); }
Variant FileSystemObject::GetDrive(Args a) {
  std::string p = a[0].str();
  // An empty name means the root. The conditional makes a temporary string that lives until the
  // call returns, so the string_view made from it stays valid.
  return Variant(getDrive(p.empty() ? "/" : p));
}
// There are no drive letters on these paths, so the answer is empty whatever the argument.
Variant FileSystemObject::GetDriveName(Args) { return Variant(""); }
Variant FileSystemObject::GetSpecialFolder(Args a) {
  return Variant(getSpecialFolder(a[0].lng()));
}
Variant FileSystemObject::CreateTextFile(Args a) {
  argCount(a, 1, 3, "FileSystemObject.CreateTextFile");
  return Variant(createTextFile(a[0].str(), boolArg(a, 1, true), boolArg(a, 2, false)));
}
Variant FileSystemObject::OpenTextFile(Args a) {
  argCount(a, 1, 4, "FileSystemObject.OpenTextFile");
  // Left-out arguments mean reading, no creation and format 0, which is code page 936.
  return Variant(openTextFile(a[0].str(), static_cast<int>(longArg(a, 1, TextStream::ForReading)),
                              boolArg(a, 2, false), static_cast<int>(longArg(a, 3, 0))));
}
Variant FileSystemObject::GetExtensionName(Args a) { return getExtensionName(a[0].text()); }
Variant FileSystemObject::GetBaseName(Args a) { return getBaseName(a[0].text()); }
Variant FileSystemObject::GetFileName(Args a) { return getFileName(a[0].text()); }
Variant FileSystemObject::GetParentFolderName(Args a) {
  return getParentFolderName(a[0].text());
}
Variant FileSystemObject::GetAbsolutePathName(Args a) {
  return getAbsolutePathName(a[0].text());
}
Variant FileSystemObject::BuildPath(Args a) { return buildPath(a[0].text(), a[1].text()); }
Variant FileSystemObject::GetTempName(Args) { return getTempName(); }

}  // namespace qw::fs
