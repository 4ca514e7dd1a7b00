// UploadRoots: makes the upload roots of an installation's site (the site
// upload folder and each channel's) where they are missing, so that the
// file picker of a new site opens on a folder that is there before anything
// was uploaded. `qwcms init` and `qwcms upgrade` call it once the site
// database has its tables; it reads the folders from the database's
// settings (InstallDir, UpFilesDir and the channel rows) and composes them
// as the pages do (cms::UploadArea). Nothing is removed or written over.
#pragma once

#include <filesystem>

namespace qw::db {
class Connection;
}

namespace qw::server {

// The number of folders made below `siteDir`.
int createUploadRoots(db::Connection& site, const std::filesystem::path& siteDir);

}  // namespace qw::server
