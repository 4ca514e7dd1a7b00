/*
 * Fetches and posts pages, downloads pictures and tests or makes folders, catching the Error that
 * network and disk calls throw and answering kFalse or false instead. Each request uses its own
 * client object and must reach ready state 4 before its body is used. Site paths go through diskOf
 * first, and saveRemoteFile then hands the disk path to savePictureTo, which checks status and
 * bytes before it opens the target.
 */
#include "collect/engine/HttpFetch.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "host/com/Dispatch.h"
#include "host/core/Error.h"
#include "host/fs/AtomicFile.h"
#include "host/net/HttpClient.h"
#include "host/net/ResponseCharset.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/text/CodePage.h"

namespace qw::collect {

namespace {

constexpr size_t kMinimumAddress = 18;

// The disk path of a site path; "" when the path leaves the site.
std::string diskOf(ScriptingContext& ctx, std::string_view sitePath) {
  std::string disk;
  try {
    disk = ctx.Server().MapPath(sitePath);
  } catch (const Error&) {
    return "";
  }
  return disk;
}

}  // namespace

std::string HttpFetch::getPage(const Variant& url) {
  if (url.isNull()) return std::string(kFalse);
  const std::string address = url.text();
  // The marker from an earlier step ends here without a request, so callers can chain members
  // unchecked. The length is counted in characters, not bytes.
  if (address == kFalse || text::charCount(address) < kMinimumAddress) return std::string(kFalse);
  try {
    net::HttpClient client;
    client.open("GET", address);
    client.send();
    if (client.readyState() != 4 || client.status() >= 400) return std::string(kFalse);
    return net::decodeBody(client.responseBody(), client.responseHeader("Content-Type"));
  } catch (const Error&) {
    return std::string(kFalse);
  }
}

std::string HttpFetch::postPage(std::string_view referer, std::string_view url, std::string_view data) {
  try {
    net::HttpClient client;
    client.open("POST", url);
    client.setRequestHeader("Content-Length", std::to_string(data.size()));
    client.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    client.setRequestHeader("Referer", referer);
    client.send(data);
    // Unlike getPage, the status is not tested here, because the caller searches the body of an
    // error answer too.
    if (client.readyState() != 4) return std::string(kFalse);
    return net::decodeBody(client.responseBody(), client.responseHeader("Content-Type"));
  } catch (const Error&) {
    return std::string(kFalse);
  }
}

std::string HttpFetch::urlEncoding(std::string_view data) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data.size());
  for (size_t i = 0; i < data.size();) {
    const size_t next = text::nextChar(data, i);
    const std::string_view ch = data.substr(i, next - i);
    const std::string bytes = ch.size() > 1 ? text::toCp936(ch) : std::string();
    // Only a character that becomes exactly two bytes is escaped: "中" is D6 D0 and gives "%D6%D0".
    // ASCII, and characters without a two-byte form, are copied as they came, so "&" and "=" still
    // separate form fields.
    if (bytes.size() == 2) {
      for (unsigned char b : bytes) {
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    } else {
      out.append(ch);
    }
    i = next;
  }
  return out;
}

// Compares leading bytes only, so the declared type and the file name play no part. "BM" is just
// two letters, hence the extra length test. The TIFF marks hold a zero byte, so their length of 4
// is given explicitly; a plain literal would end at that byte.
bool HttpFetch::isPicture(std::string_view b) {
  auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
  return starts("GIF87a") || starts("GIF89a") || starts("\xFF\xD8\xFF") || starts("\x89PNG\r\n\x1A\n") ||
         (starts("BM") && b.size() > 14) || starts(std::string_view("II*\0", 4)) ||
         starts(std::string_view("MM\0*", 4));
}

bool HttpFetch::saveRemoteFile(ScriptingContext& ctx, std::string_view localFile, std::string_view url) {
  const std::string disk = diskOf(ctx, localFile);
  return !disk.empty() && savePictureTo(disk, url);
}

bool HttpFetch::savePictureTo(const std::string& disk, std::string_view url) {
  std::string body;
  try {
    net::HttpClient client;
    client.open("GET", url);
    client.send();
    if (client.readyState() != 4) return false;
    const int status = client.status();
    if (status < 200 || status > 299) return false;
    body = client.responseBody();
  } catch (const Error&) {
    return false;
  }
  // Checked before the target is opened, so a refused body leaves an existing file as it was.
  if (!isPicture(body)) return false;
  try {
    fs::AtomicFile file(disk);
    file.write(body);
    file.commit();
  } catch (const Error&) {
    return false;
  }
  return true;
}

bool HttpFetch::checkDir(ScriptingContext& ctx, std::string_view folder) {
  try {
    Services services(ctx);
    Variant fso(ctx.Server().CreateObject(services.config("FsoObjName")));
    return call(fso, "FolderExists", diskOf(ctx, folder)).boolean();
  } catch (const Error&) {
    return false;
  }
}

bool HttpFetch::makeNewsDir(ScriptingContext& ctx, std::string_view folder) {
  const std::string disk = diskOf(ctx, folder);
  if (disk.empty()) return false;
  // EEXIST also comes back when a plain file has that name, so the directory test below decides.
  // It takes an error_code so that a failing lookup gives false instead of throwing.
  if (::mkdir(disk.c_str(), 0755) != 0 && errno != EEXIST) return false;
  std::error_code ec;
  return std::filesystem::is_directory(disk, ec);
}

}  // namespace qw::collect
