/*
 * Builds a Settings from three sources: the environment, qwcms.conf and the defaults. load reads
 * the file into a map of lower-case keys, then walks kKeys once, picks one value per key and hands
 * it to that row's setter, which parses it and writes the member. The range checks run after the
 * walk, once every value is in place. Setters report failure by returning false with a message in
 * `error`, and the first failure ends the load. addSecretKey works on a loaded Settings, as it
 * needs `home` and `secretKey`.
 */
#include "server/Settings.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <type_traits>
#include <vector>

#include "host/crypto/SecretBox.h"
#include "host/db/ConnectionString.h"
#include "host/text/AsciiText.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string_view s) { return std::string(text::trimWhitespace(s)); }

// Fills `values` with lower-case keys and trimmed values. A file that cannot be opened counts as
// empty, while a line without "=" stops the read and is reported as file:line.
bool readFile(const fs::path& file, std::map<std::string, std::string>& values, std::string& error) {
  std::ifstream in(file);
  if (!in) return true;  // no file: defaults
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // Cuts at the first '#' wherever it stands, so a value cannot contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = trimmed(line);
    if (line.empty()) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      error = file.string() + ":" + std::to_string(n) + ": expected \"Key = Value\"";
      return false;
    }
    // Splits at the first "=" only, so "ConnStr = Data Source=a.db" keeps "Data Source=a.db"
    // whole. A key given twice keeps its last value.
    values[text::asciiLower(trimmed(line.substr(0, eq)))] = trimmed(line.substr(eq + 1));
  }
  return true;
}

// Accepts decimal digits up to the end of the string: "20x" fails because `end` stops at the x.
// errno is cleared first since strtoull sets it on overflow but never resets it. The explicit '-'
// test is needed because strtoull accepts "-1" and wraps it to the largest value. `out` is written
// only on success.
bool toNumber(const std::string& key, const std::string& v, uint64_t& out, std::string& error) {
  char* end = nullptr;
  errno = 0;
  unsigned long long n = std::strtoull(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno != 0 || v[0] == '-') {
    error = "setting " + key + " must be a whole number, not \"" + v + "\"";
    return false;
  }
  out = n;
  return true;
}

// With home /srv/qw, "data" gives /srv/qw/data and "/var/data" stays as it is. The path is
// normalised as text only; the disk is not touched.
fs::path resolve(const fs::path& home, const std::string& p) {
  fs::path q(p);
  return (q.is_absolute() ? q : home / q).lexically_normal();
}

// What a key's value is resolved against.
struct Where {
  // Both members are references into the running load call, so a setter must not keep a Where.
  const fs::path& home;
  const fs::path& binDir;
};

// Sets a key's value in the settings; false (and `error`) when it is bad.
using Apply = bool (*)(Settings&, const char* key, const std::string& value, const Where&, std::string& error);

// The member pointer is a template argument, so each instance has the plain Apply signature and
// fits in the table. The limit comes from the member's own type: 3000000000 is refused for an int
// but fits a uint64_t. Without that check the cast would change the value silently.
template <auto Field>
bool number(Settings& s, const char* key, const std::string& value, const Where&, std::string& error) {
  using T = std::remove_reference_t<decltype(s.*Field)>;
  uint64_t n = 0;
  if (!toNumber(key, value, n, error)) return false;
  if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
    error = std::string("setting ") + key + " is too large: \"" + value + "\"";
    return false;
  }
  s.*Field = static_cast<T>(n);
  return true;
}

template <auto Field>
bool text(Settings& s, const char*, const std::string& value, const Where&, std::string&) {
  s.*Field = value;
  return true;
}

template <auto Field>
bool folder(Settings& s, const char*, const std::string& value, const Where& w, std::string&) {
  s.*Field = resolve(w.home, value);
  return true;
}

template <auto Field>
bool connection(Settings& s, const char*, const std::string& value, const Where& w, std::string&) {
  s.*Field = db::resolveConnectionString(value, w.home.string());
  return true;
}

// Splits at the last colon, so "[::1]:8080" gives host "[::1]" and port 8080. A missing colon, a
// bad number and a port above 65535 all end in the same message, which replaces the one from
// toNumber.
bool listen(Settings& s, const char*, const std::string& l, const Where&, std::string& error) {
  auto colon = l.rfind(':');
  uint64_t port = 0;
  if (colon == std::string::npos || !toNumber("Listen", l.substr(colon + 1), port, error) || port > 65535) {
    error = "setting Listen must be host:port, not \"" + l + "\"";
    return false;
  }
  s.listenHost = l.substr(0, colon);
  s.listenPort = static_cast<uint16_t>(port);
  return true;
}

// An empty value selects the lib folder beside the binary's own: /opt/qw/bin gives /opt/qw/lib.
// The table passes "" for an absent key, so that default is made here, where binDir is known.
bool moduleDir(Settings& s, const char*, const std::string& value, const Where& w, std::string&) {
  s.moduleDir = value.empty() ? (w.binDir / ".." / "lib").lexically_normal() : resolve(w.home, value);
  return true;
}

bool trustedProxies(Settings& s, const char*, const std::string& value, const Where&, std::string& error) {
  if (std::string why; !http::TrustedProxies::parse(value, s.trustedProxies, why)) {
    error = "setting TrustedProxies: " + why;
    return false;
  }
  return true;
}

bool installDir(Settings& s, const char*, const std::string& value, const Where&, std::string& error) {
  return Settings::installFolder(value, s.installDir, error);
}

bool secretKey(Settings& s, const char*, const std::string& value, const Where&, std::string& error) {
  if (crypto::SecretBox::keyFromHex(value, s.secretKey)) return true;
  error = "setting SecretKey must be 64 hex digits";  // the value itself is never shown
  return false;
}

// Every key there is, read from the file and from the environment alike.
// `absent` is the value a key takes when neither gives it; nullptr leaves
// the member's own default.
struct Key {
  const char* name;
  const char* absent;
  Apply apply;
};

// Setters read only their value and Where, never another setting, so the row order decides just
// which bad key is reported first. A name serves both as file key and as the base of the
// environment name, so respelling one, CollcetConnStr included, makes existing files and
// environments lose that setting without an error.
constexpr Key kKeys[] = {
    {"Listen", nullptr, &listen},
    {"SiteDir", "site", &folder<&Settings::siteDir>},
    {"DataDir", "data", &folder<&Settings::dataDir>},
    {"Registry", "registry", &folder<&Settings::registryFile>},
    {"ModuleDir", "", &moduleDir},
    {"ConnStr", "", &connection<&Settings::connStr>},
    {"CollcetConnStr", "", &connection<&Settings::collectConnStr>},
    {"DataBaseType", nullptr, &number<&Settings::dataBaseType>},
    {"SessionTimeout", nullptr, &number<&Settings::sessionTimeout>},
    {"SessionLifetime", nullptr, &number<&Settings::sessionLifetime>},
    {"MaxSessions", nullptr, &number<&Settings::maxSessions>},
    {"MaxUploadBytes", nullptr, &number<&Settings::maxUploadBytes>},
    {"MaxFormBytes", nullptr, &number<&Settings::maxFormBytes>},
    {"MaxConnections", nullptr, &number<&Settings::maxConnections>},
    {"MaxConnectionsPerAddress", nullptr, &number<&Settings::maxConnectionsPerAddress>},
    {"HeaderDeadline", nullptr, &number<&Settings::headerDeadline>},
    {"BodyDeadline", nullptr, &number<&Settings::bodyDeadline>},
    {"ReadIdleDeadline", nullptr, &number<&Settings::readIdleDeadline>},
    {"SendIdleDeadline", nullptr, &number<&Settings::sendIdleDeadline>},
    {"TrustedProxies", nullptr, &trustedProxies},
    {"InstallDir", nullptr, &installDir},
    {"ConsoleNewsUrl", nullptr, &text<&Settings::consoleNewsUrl>},
    {"HttpConnectTimeout", nullptr, &number<&Settings::httpConnectTimeout>},
    {"HttpTotalTimeout", nullptr, &number<&Settings::httpTotalTimeout>},
    {"HttpMaxBody", nullptr, &number<&Settings::httpMaxBody>},
    {"HttpUserAgent", nullptr, &text<&Settings::httpUserAgent>},
    {"SecretKey", nullptr, &secretKey},
};

}  // namespace

// The views point at the string literals of kKeys and stay valid for the whole run.
std::vector<std::string_view> Settings::keys() {
  std::vector<std::string_view> names;
  for (const Key& k : kKeys) names.emplace_back(k.name);
  return names;
}

// Rebuilds the path segment by segment, which drops empty ones: "a//b" becomes "/a/b/". `out`
// changes only once every segment has passed.
bool Settings::installFolder(std::string_view value, std::string& out, std::string& error) {
  std::string folder = "/";
  // After the last segment `start` is size + 1, which ends the loop; for "sub" it goes from 0 to
  // 4.
  for (size_t start = 0; start <= value.size();) {
    size_t slash = value.find('/', start);
    if (slash == std::string_view::npos) slash = value.size();
    const std::string_view segment = value.substr(start, slash - start);
    start = slash + 1;
    if (segment.empty()) continue;
    const bool plain = std::all_of(segment.begin(), segment.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
             c == '.';
    });
    if (!plain || segment == "." || segment == "..") {
      error = "setting InstallDir must be a folder path such as /sub/ (letters, digits, \"-\", \"_\" and \".\" "
              "between \"/\", no \".\" or \"..\"), not \"" + std::string(value) + "\"";
      return false;
    }
    folder.append(segment).push_back('/');
  }
  out = std::move(folder);
  return true;
}

std::string Settings::environmentName(std::string_view key) { return "QWCMS_" + text::asciiUpper(key); }

// `s` may be partly filled when this returns false, so use it only after true.
bool Settings::load(const fs::path& homeIn, const fs::path& binDir, Settings& s, std::string& error) {
  fs::path home = fs::absolute(homeIn).lexically_normal();
  std::map<std::string, std::string> v;
  if (!readFile(home / "qwcms.conf", v, error)) return false;

  s.home = home;
  const Where where{home, binDir};
  for (const Key& k : kKeys) {
    const std::string folded = text::asciiLower(k.name);
    const char* env = std::getenv(environmentName(k.name).c_str());
    auto it = v.find(folded);
    // The environment wins over the file, and the file over `absent`. A variable that is set but
    // empty still counts as given, so an empty number is an error rather than the default. When
    // all three are missing, the setter is not called and the member keeps its initial value.
    const char* value = env ? env : it != v.end() ? it->second.c_str() : k.absent;
    if (value && !k.apply(s, k.name, value, where, error)) return false;
  }
  // The number setter has no lower limit, so zero gets this far; the limits on the settings that
  // need one are checked here.
  if (s.sessionTimeout < 1) {
    error = "setting SessionTimeout must be at least 1 minute";
    return false;
  }
  if (s.sessionLifetime < 1 || s.maxSessions < 1) {
    error = "settings SessionLifetime and MaxSessions must be at least 1";
    return false;
  }
  if (s.headerDeadline < 1 || s.bodyDeadline < 1 || s.readIdleDeadline < 1 || s.sendIdleDeadline < 1) {
    error = "settings HeaderDeadline, BodyDeadline, ReadIdleDeadline and SendIdleDeadline must be at least 1 second";
    return false;
  }
  return true;
}

// A key that came from the environment also counts as present, and then the file is left alone.
bool Settings::addSecretKey(std::string& error) {
  if (!secretKey.empty()) return true;
  fs::path file = home / "qwcms.conf";
  std::string hex = crypto::SecretBox::newKeyHex();
  std::string key;
  crypto::SecretBox::keyFromHex(hex, key);

  // A file whose last line has no line end gets one first.
  bool newline = false;
  {
    // Looks at the last byte, since appending to "Listen = a:1" without a line end would glue the
    // new text onto that line. The size test keeps the seek off an empty file.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (in && in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      newline = in.get() != '\n';
    }
  }
  std::string line = std::string(newline ? "\n" : "") +
                     "# The key of the stored secrets (mail password); added by the first serve.\n"
                     "SecretKey = " + hex + "\n";
  // The 0600 given to open applies only to a file it creates, so fchmod narrows an existing one
  // too, and does so before the key is written. A short write counts as failure.
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) {
    error = "cannot add a SecretKey to " + file.string();
    return false;
  }
  // Set only after the file holds the key; otherwise this run could encrypt secrets with a key
  // that is gone at the next start.
  secretKey = std::move(key);
  return true;
}

}  // namespace qw::server
