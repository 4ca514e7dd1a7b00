// `qwcms upgrade`: brings an existing installation up to the program that
// runs it, without touching the site's own content.
//
// Three steps, each safe to repeat: the databases get the schema files they
// have not applied yet, and the data folder and database files lose any
// access but their owner's (PrivateData); the program's files in the site
// folder (the page map and the console folder's scripts, style sheets and
// images) are replaced by the source tree's copies where they differ, and
// the top folders a new site comes with, and the upload roots the site's
// settings name (UploadRoots), are made where missing; the
// modules are registered afresh. Published pages, templates and uploads
// are never written or removed.
#pragma once

#include <filesystem>
#include <ostream>

namespace qw::server {

struct UpgradeOptions {
  std::filesystem::path home;
  std::filesystem::path binDir;
  std::filesystem::path sourceSite;  // the source tree's site/
  std::filesystem::path schemaDir;   // the source tree's schema/
};

int upgradeInstallation(const UpgradeOptions& opts, std::ostream& out, std::ostream& err);

// The file part of the upgrade, exposed for tests: writes the program's
// files (the console folder) from `sourceSite` over `siteDir`'s, and adds
// every other file of `sourceSite` that `siteDir` lacks, leaving the ones
// it has as the site keeps them. Returns the number of files written.
int refreshSiteProgramFiles(const std::filesystem::path& sourceSite, const std::filesystem::path& siteDir);

}  // namespace qw::server
