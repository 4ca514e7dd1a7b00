// Folder: one folder on disk as the file-system object hands it out
// (GetFolder, SubFolders, ParentFolder). Like File it holds the path only;
// SubFolders and Files are snapshots taken when asked for. Size is the
// 64-bit total of every file below, at any depth, links not followed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/com/Dispatch.h"
#include "host/fs/FsCollection.h"

namespace qw::fs {

class File;
class TextStream;

class Folder : public Dispatch {
 public:
  // `path` must name an existing folder (raises 76 otherwise).
  static std::shared_ptr<Folder> open(const std::string& path);

  const std::string& path() const { return path_; }
  std::string name() const;
  bool isRoot() const { return path_ == "/"; }
  uint64_t size() const;
  double dateCreated() const;
  double dateLastModified() const;
  // nullptr for the root.
  std::shared_ptr<Folder> parentFolder() const;
  std::shared_ptr<FsCollection<Folder>> subFolders() const;
  std::shared_ptr<FsCollection<File>> files() const;
  void rename(const std::string& newName);
  void remove(bool force);
  void copy(const std::string& dst, bool overwrite);
  void move(const std::string& dst);

  const MemberTable& members() const override;
  std::string_view className() const override { return "Folder"; }
  static std::string_view collectionName() { return "Folders"; }

 private:
  explicit Folder(std::string path) : path_(std::move(path)) {}
  Variant Name(Args);
  Variant SetName(Args a);
  Variant Path(Args);
  Variant Size(Args);
  Variant Type(Args);
  Variant DateCreated(Args);
  Variant DateLastModified(Args);
  Variant DateLastAccessed(Args);
  Variant ParentFolder(Args);
  Variant IsRootFolder(Args);
  Variant Attributes(Args);
  Variant Drive(Args);
  Variant SubFolders(Args);
  Variant Files(Args);
  Variant Delete(Args a);
  Variant Copy(Args a);
  Variant Move(Args a);
  Variant CreateTextFile(Args a);

  std::string path_;
};

}  // namespace qw::fs
