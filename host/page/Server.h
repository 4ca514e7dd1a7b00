// Server: the host services a page calls: creating components, mapping site
// paths to disk paths, the two encoders and the script time-out.
//
// CreateObject creates through the registry and, because the object is
// created during a request, hands it the request's context (OnStartPage)
// and registers it so that OnEndPage runs when the request ends. MapPath
// maps "/" to the site folder, a path without a leading "/" relative to the
// folder of the page being served, and raises for a path that would leave
// the site. Within its request a Server remembers the existing folders it
// mapped (their resolution, known to stay inside the site), so a file in a
// folder mapped before has only its own name checked: a page checks its
// folder path once, not every component of it for every file it writes.
// Nothing of it outlives the request; one request, one fiber. The site folder
// is the HTTP server's, resolved when it started (the folder its static files
// are served from), or resolved here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/com/Dispatch.h"

namespace qw {

class Server : public Dispatch {
 public:
  // `siteRoot` is resolved (every link followed) unless `resolved` says it
  // is already.
  Server(ScriptingContext* ctx, std::filesystem::path siteRoot, std::string pagePath, bool resolved = false);
  const MemberTable& members() const override;
  std::string_view className() const override { return "Server"; }

  ObjectRef CreateObject(std::string_view progId);
  std::string MapPath(std::string_view sitePath) const;
  std::string URLEncode(std::string_view s) const;
  std::string HTMLEncode(std::string_view s) const;
  int scriptTimeout() const { return scriptTimeout_; }
  void setScriptTimeout(int seconds) { scriptTimeout_ = seconds; }

  const std::filesystem::path& siteRoot() const { return root_; }
  // The context is gone once its request has ended.
  void detach() { ctx_ = nullptr; }

 private:
  Variant MCreateObject(Args a);
  Variant MMapPath(Args a);
  Variant MURLEncode(Args a);
  Variant MHTMLEncode(Args a);
  Variant GetScriptTimeout(Args a);
  Variant PutScriptTimeout(Args a);

  // An existing folder this request mapped: its disk path and its resolution.
  struct Mapped {
    std::string disk;
    std::filesystem::path resolved;
  };
  static constexpr size_t kMappedFolders = 32;

  ScriptingContext* ctx_;
  std::filesystem::path root_;
  mutable std::vector<Mapped> mapped_;
  std::string pagePath_;
  int scriptTimeout_ = 90;
};

}  // namespace qw
