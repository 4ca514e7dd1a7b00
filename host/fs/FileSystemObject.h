// FileSystemObject: the file-system object of the original platform, on
// disk paths with UTF-8 names (the page host maps site paths to disk paths
// before they get here and confines them; this object does not).
//
// Rules it keeps for the code written against the original:
// - "\" in a caller's path is a separator like "/".
// - Errors are qw::Error with the classic numbers: 53 file not found,
//   58 file already exists, 70 permission denied, 76 path not found.
// - CreateFolder makes one level; DeleteFolder is recursive; "*" and "?" in
//   the last component pick several items for Delete/Copy/Move; a copy or
//   move destination that ends with a separator is a folder to go into.
// - Text files are code page 936 on disk (UTF-16LE when asked for Unicode).
//   CreateTextFile and OpenTextFile for writing replace the file whole on
//   Close (temporary file + rename); appending writes in place.
// Every member is also a native function for C++ callers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/com/Dispatch.h"

namespace qw::fs {

class Drive;
class File;
class Folder;
class TextStream;

class FileSystemObject : public Dispatch {
 public:
  bool folderExists(std::string_view path) const;
  bool fileExists(std::string_view path) const;
  std::shared_ptr<Folder> createFolder(std::string_view path);
  void deleteFolder(std::string_view path, bool force = false);
  void deleteFile(std::string_view path, bool force = false);
  void copyFile(std::string_view src, std::string_view dst, bool overwrite = true);
  void copyFolder(std::string_view src, std::string_view dst, bool overwrite = true);
  void moveFile(std::string_view src, std::string_view dst);
  void moveFolder(std::string_view src, std::string_view dst);
  std::shared_ptr<Folder> getFolder(std::string_view path) const;
  std::shared_ptr<File> getFile(std::string_view path) const;
  std::shared_ptr<Drive> getDrive(std::string_view path) const;
  std::shared_ptr<Folder> getSpecialFolder(int which) const;  // 2: the temporary folder
  std::shared_ptr<TextStream> createTextFile(std::string_view path, bool overwrite = true,
                                             bool unicode = false);
  // iomode 1 read, 2 write, 8 append; format 0 code page 936, -1 UTF-16LE,
  // -2 default. A missing file raises 53 unless `create`.
  std::shared_ptr<TextStream> openTextFile(std::string_view path, int iomode = 1,
                                           bool create = false, int format = 0);

  // Path text alone; nothing on disk is read.
  static std::string getExtensionName(std::string_view path);
  static std::string getBaseName(std::string_view path);
  static std::string getFileName(std::string_view path);
  static std::string getParentFolderName(std::string_view path);
  static std::string getAbsolutePathName(std::string_view path);
  static std::string buildPath(std::string_view path, std::string_view name);
  static std::string getTempName();

  const MemberTable& members() const override;
  std::string_view className() const override { return "FileSystemObject"; }

 private:
  Variant FolderExists(Args a);
  Variant FileExists(Args a);
  Variant CreateFolder(Args a);
  Variant DeleteFolder(Args a);
  Variant DeleteFile(Args a);
  Variant CopyFile(Args a);
  Variant CopyFolder(Args a);
  Variant MoveFile(Args a);
  Variant MoveFolder(Args a);
  Variant GetFolder(Args a);
  Variant GetFile(Args a);
  Variant GetDrive(Args a);
  Variant GetDriveName(Args a);
  Variant DriveExists(Args a);
  Variant GetSpecialFolder(Args a);
  Variant CreateTextFile(Args a);
  Variant OpenTextFile(Args a);
  Variant GetExtensionName(Args a);
  Variant GetBaseName(Args a);
  Variant GetFileName(Args a);
  Variant GetParentFolderName(Args a);
  Variant GetAbsolutePathName(Args a);
  Variant BuildPath(Args a);
  Variant GetTempName(Args);
};

}  // namespace qw::fs
