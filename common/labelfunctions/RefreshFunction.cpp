#include "common/labelfunctions/RefreshFunction.h"

#include <array>
#include <cstdio>

#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

const MemberTable& RefreshFunction::members() const {
  using M = Members<RefreshFunction>;
  static const MemberTable t(protocolMembers(),
                             {
                                 // Formatting helpers.
                                 M::method("GetOpenTypeStr", &RefreshFunction::GetOpenTypeStr, 1),
                                 M::method("DateFormat", &RefreshFunction::DateFormat, 2),
                             });
  return t;
}

std::string RefreshFunction::openTypeAttr(const Variant& openType) {
  if (openType.isBool()) return openType.boolean() ? " target=\"_blank\"" : "";
  std::string value = openType.text();
  if (value.empty()) return "";
  // The Boolean readings: the words true and false in any case, -1 and 0.
  std::string word = text::foldCase(trimmedText(Variant(value)));
  double n = 0;
  bool number = parseNumber(value, n);
  if (word == "false" || (number && n == 0)) return "";
  if (word == "true" || (number && n == -1)) return " target=\"_blank\"";
  return " target=\"" + text::attrEncode(value) + "\"";
}

Variant RefreshFunction::GetOpenTypeStr(Args a) { return Variant(openTypeAttr(a[0])); }

namespace {

std::string two(long n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld", n);
  return buf;
}

// The date-rule code as the label writes it: "1" to "16", no leading zero.
int ruleCode(const Variant& rule) {
  std::string s = rule.text();
  for (int code = 1; code <= 16; ++code)
    if (s == std::to_string(code)) return code;
  return -1;
}

}  // namespace

Variant RefreshFunction::formatDate(const Variant& date, const Variant& rule) {
  if (!IsDate(date)) return Variant("");
  if (rule.text() == "0") return Variant("");
  int code = ruleCode(rule);
  if (code < 0) return date;
  Variant d = CDate(date);
  std::string y = std::to_string(Year(d).lng());
  std::string m = two(Month(d).lng()), dd = two(Day(d).lng()), h = two(Hour(d).lng());
  long minute = Minute(d).lng();
  const std::array<std::string, 17> forms{
      "",
      y + "-" + m + "-" + dd,
      y + "." + m + "." + dd,
      y + "/" + m + "/" + dd,
      m + "/" + dd + "/" + y,
      y + "年" + m + "月",
      y + "年" + m + "月" + dd + "日",
      m + "." + dd + "." + y,
      m + "-" + dd + "-" + y,
      m + "/" + dd,
      m + "." + dd,
      m + "月" + dd + "日",
      dd + "日" + h + "时",
      dd + "日" + h + "点",
      h + "时" + std::to_string(minute) + "分",
      h + ":" + two(minute),
      m + "-" + dd,
  };
  return Variant(forms[static_cast<size_t>(code)]);
}

Variant RefreshFunction::DateFormat(Args a) { return formatDate(a[0], a[1]); }

}  // namespace qw::common
