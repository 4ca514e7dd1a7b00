/*
 * Gives pages component creation, path mapping and encoding. Created objects go to the request's
 * context for adoption. MapPath() turns a site path into a normalized disk path, then has it
 * checked against the site folder, starting from the nearest folder in mapped_ when there is one.
 */
#include "host/page/Server.h"

#include <algorithm>

#include "host/com/Registry.h"
#include "host/fs/Confine.h"
#include "host/page/ScriptingContext.h"
#include "host/text/Escape.h"

namespace qw {

// MapPath() passes root_ both as a disk path and as its own resolution, so its links must already
// be followed by then.
Server::Server(ScriptingContext* ctx, std::filesystem::path siteRoot, std::string pagePath, bool resolved)
    : ctx_(ctx), root_(resolved ? std::move(siteRoot) : fs::resolvedPath(siteRoot)), pagePath_(std::move(pagePath)) {}

const MemberTable& Server::members() const {
  using M = Members<Server>;
  static const MemberTable t{
      M::method("CreateObject", &Server::MCreateObject, 1, AllByVal),
      M::method("MapPath", &Server::MMapPath, 1, AllByVal),
      M::method("URLEncode", &Server::MURLEncode, 1, AllByVal),
      M::method("HTMLEncode", &Server::MHTMLEncode, 1, AllByVal),
      M::get("ScriptTimeout", &Server::GetScriptTimeout),
      M::put("ScriptTimeout", &Server::PutScriptTimeout, 1, AllByVal),
  };
  return t;
}

ObjectRef Server::CreateObject(std::string_view progId) {
  ObjectRef obj = com::Registry::instance().create(progId);
  // After detach() an object is still created, but it gets neither OnStartPage nor OnEndPage from
  // the request.
  if (ctx_) ctx_->adopt(obj);
  return obj;
}

std::string Server::MapPath(std::string_view sitePath) const {
  std::string p(sitePath);
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string virt;
  if (!p.empty() && p[0] == '/') {
    virt = p;
  } else {
    // Relative to the folder of the page being served.
    size_t slash = pagePath_.rfind('/');
    // The slash stays on: for the page "/admin/edit.asp" the folder is "/admin/", so "img/a.gif"
    // becomes "/admin/img/a.gif" and "." becomes "/admin".
    std::string folder(slash == std::string::npos ? std::string_view("/")
                                                  : std::string_view(pagePath_).substr(0, slash + 1));
    if (p == ".") {
      virt = folder;
      if (virt.size() > 1) virt.pop_back();
    } else {
      virt = folder;
      virt += p;
    }
  }
  bool trailing = virt.size() > 1 && virt.back() == '/';
  // relative_path() drops the leading "/"; joining an absolute path would replace root_
  // altogether. Normalizing folds "." and ".." by text alone, before any link is looked at.
  std::filesystem::path disk = (root_ / std::filesystem::path(virt).relative_path()).lexically_normal();
  std::string out = disk.string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  // root_ was resolved when the request began, and the folders this request
  // mapped before are known: only the part below the nearest of them is walked.
  const Mapped* from = nullptr;
  // The longest remembered folder wins. The "/" test makes it a true parent: "/site/up" does not
  // match "/site/upload/x". A folder is not its own parent, so mapping it again starts from one
  // above it or from root_.
  for (const Mapped& m : mapped_)
    if (out.size() > m.disk.size() && out.compare(0, m.disk.size(), m.disk) == 0 && out[m.disk.size()] == '/' &&
        (!from || m.disk.size() > from->disk.size()))
      from = &m;
  std::optional<std::filesystem::path> resolved;
  bool folder = false;
  if (from) resolved = fs::resolvedInside(from->disk, from->resolved, disk, &folder);
  // A link below that folder that leaves it may still stay in the site.
  if (!resolved) resolved = fs::resolvedInside(root_, root_, disk, &folder);
  if (!resolved)
    raise(err::InvalidProcedureCall, "The Path parameter for the MapPath method must stay inside the site",
          "Server.MapPath");
  // Only folders are remembered, each disk path once and at most kMappedFolders of them; beyond
  // that, paths still map but add no new starting point.
  if (folder && mapped_.size() < kMappedFolders &&
      std::none_of(mapped_.begin(), mapped_.end(), [&](const Mapped& m) { return m.disk == out; }))
    mapped_.push_back(Mapped{out, std::move(*resolved)});
  // A trailing "/" in the request is given back, except for the site folder itself: "/img/../"
  // returns it without one.
  if (trailing && out != root_.string()) out += '/';
  return out;
}

std::string Server::URLEncode(std::string_view s) const { return text::urlEncode(s); }
std::string Server::HTMLEncode(std::string_view s) const { return text::htmlEncode(s); }

Variant Server::MCreateObject(Args a) { return Variant(CreateObject(a[0].str())); }
Variant Server::MMapPath(Args a) { return MapPath(a[0].str()); }
Variant Server::MURLEncode(Args a) { return URLEncode(a[0].text()); }
Variant Server::MHTMLEncode(Args a) { return HTMLEncode(a[0].text()); }
Variant Server::GetScriptTimeout(Args) { return Variant(static_cast<long>(scriptTimeout_)); }
Variant Server::PutScriptTimeout(Args a) {
  scriptTimeout_ = a[0].lng();
  return {};
}

}  // namespace qw
