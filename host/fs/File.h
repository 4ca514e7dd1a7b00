// File: one file on disk as the file-system object hands it out (GetFile,
// Folder.Files). It holds the path, not an open handle: every property reads
// the file afresh, and Name = "x" renames, Move moves, after which the object
// names the new place. Dates are local-time Date serials; Size is 64-bit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/com/Dispatch.h"

namespace qw::fs {

class Folder;
class TextStream;

class File : public Dispatch {
 public:
  // `path` must name an existing file (raises 53 otherwise).
  static std::shared_ptr<File> open(const std::string& path);

  const std::string& path() const { return path_; }
  std::string name() const;
  uint64_t size() const;
  std::string type() const;
  double dateCreated() const;
  double dateLastModified() const;
  std::shared_ptr<Folder> parentFolder() const;
  void rename(const std::string& newName);
  void remove(bool force);
  void copy(const std::string& dst, bool overwrite);
  void move(const std::string& dst);
  // iomode 1 read, 2 write, 8 append; format 0 code page 936, -1 UTF-16,
  // -2 the default (code page 936 unless the file starts with a UTF-16 mark).
  std::shared_ptr<TextStream> openAsTextStream(int iomode, int format);

  const MemberTable& members() const override;
  std::string_view className() const override { return "File"; }
  static std::string_view collectionName() { return "Files"; }

 private:
  explicit File(std::string path) : path_(std::move(path)) {}
  Variant Name(Args);
  Variant SetName(Args a);
  Variant Path(Args);
  Variant Size(Args);
  Variant Type(Args);
  Variant DateCreated(Args);
  Variant DateLastModified(Args);
  Variant DateLastAccessed(Args);
  Variant ParentFolder(Args);
  Variant Attributes(Args);
  Variant SetAttributes(Args a);
  Variant Drive(Args);
  Variant Delete(Args a);
  Variant Copy(Args a);
  Variant Move(Args a);
  Variant OpenAsTextStream(Args a);

  std::string path_;
};

}  // namespace qw::fs
