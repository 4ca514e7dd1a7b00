// HttpFetch: the collector's reach into the network and the site's disk:
// page fetches, form posts, picture downloads and the folder tests behind
// them (the late-bound members GetHttpPage, PostHttpPage, UrlEncoding,
// SaveRemoteFile, CheckDir and MakeNewsDir of CollectCommon forward here).
//
// Rules kept here:
// - A fetch answers "$False$" (kFalse) for Null, "$False$" or an address of
//   fewer than 18 characters (no request), for any failure to get an answer
//   (the host's time-outs, body cap and 5 redirects apply) and for a status
//   of 400 and up, so an error page in the site's layout is never taken for
//   an article. A post keeps the body whatever the status: the login looks
//   for its failure text in it.
// - Bodies are decoded by the charset they declare (header, byte-order
//   mark, meta), else as GB18030; bytes that do not decode become U+FFFD.
// - A post sends Content-Length as the byte count of the data, then
//   Content-Type and Referer. Cookies live in the host's process-wide jar,
//   so a login carries over to the later fetches.
// - A download writes only a 2xx answer whose bytes are a GIF, JPEG, PNG,
//   BMP or TIFF picture (never SVG: script in the console's origin); it
//   goes through a temporary file beside the target, and a failure leaves
//   nothing behind. Paths are site paths mapped by Server.MapPath, which
//   refuses any that leaves the site.
// Stateless; the context is the calling request's.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"
#include "host/page/ScriptingContext.h"

namespace qw::collect {

// The failure marker every fetch, cut and resolve member passes on.
inline constexpr std::string_view kFalse = "$False$";

class HttpFetch {
 public:
  // The page at `url` as text, or kFalse.
  static std::string getPage(const Variant& url);
  // The answer to a form post, or kFalse when no answer came.
  static std::string postPage(std::string_view referer, std::string_view url, std::string_view data);
  // `data` with every character that code page 936 writes in two bytes as
  // "%HH%LL"; everything else ("&", "=", blanks) copied unchanged.
  static std::string urlEncoding(std::string_view data);
  // Downloads `url` into the site path `localFile` (the folder must exist).
  static bool saveRemoteFile(ScriptingContext& ctx, std::string_view localFile, std::string_view url);
  // The same into a disk path already mapped from a site path.
  static bool savePictureTo(const std::string& diskPath, std::string_view url);
  // Whether the bytes open as one of the picture formats a download keeps.
  static bool isPicture(std::string_view bytes);
  // Whether a folder exists at a site path; false when the configured
  // file-system component (FsoObjName) cannot be created.
  static bool checkDir(ScriptingContext& ctx, std::string_view folder);
  // Creates one folder at a site path (its parent must exist); true when it
  // exists afterwards.
  static bool makeNewsDir(ScriptingContext& ctx, std::string_view folder);
};

}  // namespace qw::collect
