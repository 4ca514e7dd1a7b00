// FsOps: the file and folder operations behind the file-system object and
// its Folder and File objects, on caller path text. The rules are the
// original platform's: "*" and "?" in the last component of a source pick
// several items; a destination that ends with a separator (or any wildcard
// source) names an existing folder to copy or move into; errors carry the
// classic numbers (53 file not found, 58 already exists, 70 permission
// denied, 76 path not found). Symbolic links are never followed when
// deleting or measuring, so a link cannot carry a deletion out of a folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qw::fs::ops {

void createFolder(const std::string& path);
void deleteFile(const std::string& path, bool force);
void deleteFolder(const std::string& path, bool force);
void copyFile(const std::string& src, const std::string& dst, bool overwrite);
void copyFolder(const std::string& src, const std::string& dst, bool overwrite);
void moveFile(const std::string& src, const std::string& dst);
void moveFolder(const std::string& src, const std::string& dst);
// Renames in place (File.Name = ...): `newName` is a single name.
void rename(const std::string& path, const std::string& newName);

// Total bytes of the regular files below `path`, at any depth.
uint64_t folderSize(const std::string& path);

// Names of the entries of a folder, in the order the file system lists them;
// temporary files of writes in progress are left out.
std::vector<std::string> listNames(const std::string& folder, bool folders);

}  // namespace qw::fs::ops
