// RequestData: what the front (or a test harness) knows about one request
// before the page runs: method, site path, decoded fields, uploaded files,
// headers and the addresses. All text is UTF-8; the raw query and form keep
// the bytes as sent.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/page/FieldList.h"

namespace qw {

// A file part of a multipart form, already stored in a temporary file that
// the front removes when the request ends.
struct UploadedFile {
  std::string field;        // form field name
  std::string fileName;     // file name as the browser sent it (UTF-8)
  std::string contentType;  // as sent, "" when none
  std::string tempPath;     // where the bytes are
  uint64_t size = 0;
};

struct RequestData {
  std::string method = "GET";
  std::string path = "/";  // decoded site path, always starting with "/"
  std::string rawQuery;    // as sent, without the "?"
  std::string rawForm;     // urlencoded body as sent; "" for other bodies
  FieldList query;
  FieldList form;
  std::vector<UploadedFile> files;
  std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent
  std::string remoteAddr = "127.0.0.1";  // the visitor's (http::TrustedProxies)
  bool https = false;                    // came over HTTPS (through a trusted proxy)
  std::string serverName = "localhost";
  std::string serverPort = "80";
  std::string protocol = "HTTP/1.1";
  std::string appVirtualPath;   // "" for an application at the site root, else "/name"
  std::string appPhysicalPath;  // the site folder
  uint64_t totalBytes = 0;
  // The page's row is marked com::PageShows::StoredMarkup (the front answers
  // it with Referrer-Policy: no-referrer): Page::shownMarkup shows stored
  // markup as it is only then.
  bool showsMarkup = false;
};

}  // namespace qw
