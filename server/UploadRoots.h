// UploadRoots: the upload roots of an installation's site (the site upload
// folder and each channel's), read from the database's settings
// (InstallDir, UpFilesDir and the channel rows) and composed as the pages
// do (cms::UploadArea). `qwcms init` and `qwcms upgrade` make those that are
// missing once the site database has its tables, so that the file picker
// of a new site opens on a folder that is there before anything was
// uploaded; nothing is removed or written over. The server asks for them
// to serve what lies below them as uploads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qw::db {
class Connection;
}

namespace qw::server {

// The number of folders made below `siteDir`.
int createUploadRoots(db::Connection& site, const std::filesystem::path& siteDir);

// The site paths of the upload roots as the settings compose them and of
// the folder remote pictures are copied to (BeyondPicDir), and the same
// folders at the site root (a site in a sub-folder answers there too, and
// files stored before it moved stay there); what the front serves from
// below them came from editors or other sites, not from the publisher.
std::vector<std::string> uploadFolders(db::Connection& site);

}  // namespace qw::server
