#include "common/services/TextTools.h"


#include <cmath>

#include "common/services/SiteConfig.h"
#include "common/services/UnsafeChars.h"
#include "host/core/DateFunctions.h"
#include "host/core/Random.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"

namespace qw::common {

namespace {

using text::replaceAll;

// The whole part of a count given as a variant; -1 when it is not a number,
// so that loops "for i = 1 to n" run zero times.
long wholeCount(const Variant& n) {
  if (!IsNumeric(n)) return -1;
  double d = n.dbl();
  if (!std::isfinite(d) || d < 1) return 0;
  return static_cast<long>(std::floor(std::min(d, 1e9)));
}

// Positions 1 to 65 of the random-character alphabet: no "0", so a key
// cannot be read as having a leading zero dropped.
constexpr std::string_view kAlphabet =
    "abcdefghijklmnopqrstuvwxyz123456789-_@!ABCDEFGHIJKLMNOPQRSTUVWXYZ";
static_assert(kAlphabet.size() == 65);

constexpr std::string_view kEmailChars = "abcdefghijklmnopqrstuvwxyz_-.0123456789";

bool validEmailPart(std::string_view part) {
  if (part.empty() || part.front() == '.' || part.back() == '.') return false;
  for (unsigned char ch : part) {
    char lower = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    if (kEmailChars.find(lower) == std::string_view::npos) return false;
  }
  return true;
}

std::string num(const Variant& v) { return v.str(); }

// True when the key is already stored in the column. `column` and `table`
// are fixed names chosen by the caller, never request text.
bool keyTaken(db::Connection& conn, const std::string& table, const std::string& column,
              const std::string& key) {
  auto rs = conn.query("SELECT " + column + " FROM " + table + " WHERE " + column + " = ?", {Variant(key)});
  return !rs->eof();
}

}  // namespace

std::string TextTools::cutToWidth(std::string_view s, const Variant& width) {
  if (s.empty()) return {};
  std::string t(s);
  replaceAll(t, "&nbsp;", " ");
  replaceAll(t, "&quot;", "\"");
  replaceAll(t, "&gt;", ">");
  replaceAll(t, "&lt;", "<");
  long limit = width.lng();  // rounds half to even; raises for a non-number
  size_t end = t.size(), used = 0;
  for (size_t i = 0; i < t.size(); i = text::nextChar(t, i)) {
    size_t next = text::nextChar(t, i);
    used += text::displayWidth(std::string_view(t).substr(i, next - i));
    if (static_cast<long>(used) >= limit) {
      end = next;
      break;
    }
  }
  t.resize(end);
  replaceAll(t, " ", "&nbsp;");
  replaceAll(t, "\"", "&quot;");
  replaceAll(t, ">", "&gt;");
  replaceAll(t, "<", "&lt;");
  return t;
}

std::string TextTools::randomDigits(long n) {
  std::string out;
  for (long i = 0; i < n; ++i) out += static_cast<char>('0' + randomBelow(10));
  return out;
}

bool TextTools::validEmail(std::string_view email) {
  size_t at = email.find('@');
  if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view name = email.substr(0, at), domain = email.substr(at + 1);
  if (!validEmailPart(name) || !validEmailPart(domain)) return false;
  size_t dot = domain.rfind('.');
  if (dot == std::string_view::npos) return false;
  size_t last = domain.size() - dot - 1;
  if (last < 2 || last > 3) return false;
  return email.find("..") == std::string_view::npos;
}

Variant TextTools::GotTopic(Args a) { return Variant(cutToWidth(a[0].text(), a[1])); }

Variant TextTools::ListTitle(Args a) {
  Variant width = a[1];
  std::string cut = Trim(Variant(cutToWidth(Trim(a[0]).text(), width))).text();
  long half = Variant(width.dbl() / 2).lng();
  if (static_cast<long>(text::charCount(cut)) <= half) return Variant(cut);
  std::string first = cutToWidth(cut, Variant(half));
  std::string rest = cut.substr(text::charOffset(cut, text::charCount(first)));
  return Variant(first + "<br>" + rest);
}

Variant TextTools::ReplaceBadChar(Args a) { return Variant(UnsafeChars::remove(a[0].text())); }

Variant TextTools::IsValidEmail(Args a) { return Variant(validEmail(a[0].text())); }

Variant TextTools::strLength(Args a) {
  // Measures the text form; a value with no text form (an object without a
  // default value) measures 0, as does Null.
  long width = 0;
  ignoreErrors([&] { width = static_cast<long>(text::displayWidth(a[0].text())); });
  return Variant(width);
}

Variant TextTools::MakeRandom(Args a) { return Variant(randomDigits(wholeCount(a[0]))); }

Variant TextTools::MakeRandomChar(Args a) {
  std::string out;
  for (long i = 0, n = wholeCount(a[0]); i < n; ++i) out += kAlphabet[randomBelow(65)];
  return Variant(out);
}

Variant TextTools::GetFileName(Args a) {
  const Variant& date = a[1];
  std::string y = num(Year(date)), m = num(Month(date)), d = num(Day(date));
  std::string ext = a[2].text();
  long randomLen = 5 + static_cast<long>(randomBelow(10));
  auto is = [&](int code) { return equals(a[0], Variant(code)); };
  auto r = [&] { return randomDigits(randomLen); };
  if (is(1)) return Variant(y + "/" + m + "-" + d + "/" + r() + ext);
  if (is(2)) return Variant(y + "/" + m + "/" + d + "/" + r() + ext);
  if (is(3)) return Variant(y + "-" + m + "-" + d + "/" + r() + ext);
  if (is(4)) return Variant(y + "/" + m + "/" + r() + ext);
  if (is(5)) return Variant(y + "-" + m + "/" + r() + ext);
  if (is(6)) return Variant(y + m + d + "/" + r() + ext);
  if (is(7)) return Variant(y + "/" + r() + ext);
  if (is(8)) return Variant(y + m + d + r() + ext);
  if (is(9)) return Variant(r() + ext);
  if (is(10)) {
    Variant len(randomLen);
    Variant* args[] = {&len};
    return Variant(MakeRandomChar(Args(args)).text() + ext);
  }
  return Variant(y + m + d + ext);
}

Variant TextTools::GetClassID(Args) {
  auto conn = SiteConfig::openSiteDb(c_);
  std::string year = num(Year(Now()));
  // 10^10 keys per year: a run of taken keys this long means the lookup is broken.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string key = year + randomDigits(10);
    if (!keyTaken(*conn, "QW_Class", "ID", key)) return Variant(key);
  }
  raise(err::General, "no free folder key", "Common.GetClassID");
}

Variant TextTools::GetInfoID(Args a) {
  struct Target { int channel; const char* table; const char* column; };
  static constexpr Target kTargets[] = {
      {1, "QW_Article", "NewsID"}, {2, "QW_Photo", "PicID"}, {3, "QW_DownLoad", "DownID"}};
  const Target* target = nullptr;
  for (const auto& t : kTargets)
    if (equals(a[0], Variant(t.channel))) target = &t;

  // The date and time run together (month, day and hour without leading
  // zeros, minutes and seconds with them), as the general date text with
  // its separators removed; built directly so that midnight keeps its time.
  auto makeKey = [] {
    Variant now = Now();
    char minsec[8];
    std::snprintf(minsec, sizeof minsec, "%02d%02d", Minute(now).lng(), Second(now).lng());
    return num(Year(now)) + num(Month(now)) + num(Day(now)) + num(Hour(now)) + minsec + randomDigits(3);
  };
  std::string key = makeKey();
  if (!target) return Variant(key);
  // Failures are absorbed: an unreachable database gives the key unchecked.
  ignoreErrors([&] {
    auto conn = SiteConfig::openSiteDb(c_);
    // No cap on the tries: the clock moves on, so a second whose keys are
    // all taken is left behind; giving up would hand out a taken key.
    while (keyTaken(*conn, target->table, target->column, key)) key = makeKey();
  });
  return Variant(key);
}

}  // namespace qw::common
