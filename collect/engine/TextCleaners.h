// TextCleaners: the collector's text converters (CollectCommon's
// FpHtmlEnCode, ScriptHtml, CreateKeyWord, UBBCode, FilterJS, dvHTMLEncode,
// dvHTMLCode and nohtml forward here).
//
// Pure functions of their arguments: no state, no database, nothing
// written. They keep the historic rules exactly, weak ones included
// (FilterJS's "&#106avascript" decodes back in a browser, ScriptHtml misses
// a script element that holds a line break): what is stored or shown is
// made safe afterwards by ContentCleaner, which the runs apply last.
// Null: fpHtmlEnCode and createKeyWord answer kFalse, the others "".
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw::collect {

class TextCleaners {
 public:
  // One line of plain text: tags, quotes, line breaks removed, "&nbsp;" and
  // tabs as blanks, trimmed; kFalse for Null.
  static std::string fpHtmlEnCode(const Variant& s);
  // `s` with the elements named `tag` treated by `way`: 1 opening tags
  // removed, 2 whole elements (on one line), 3 opening and closing tags.
  static std::string scriptHtml(std::string_view s, std::string_view tag, long way);
  // Overlapping windows of `width` characters joined by "|", at most 253
  // characters; kFalse for Null, "" or kFalse.
  static std::string createKeyWord(const Variant& s, long width);
  // Forum bracket tags as HTML (the 29 rules), icons under `installDir`.
  static std::string ubbCode(std::string_view s, std::string_view installDir, std::string_view channelDir);
  static std::string filterJs(const Variant& s);
  static std::string dvHtmlEncode(const Variant& s);
  static std::string dvHtmlCode(const Variant& s);
  static std::string noHtml(const Variant& s);

  // Plain replacement of every occurrence (exact case).
  static void replaceAll(std::string& s, std::string_view what, std::string_view with);
  // Plain replacement of every occurrence, letter case ignored.
  static void replaceAllNoCase(std::string& s, std::string_view what, std::string_view with);
  // A pattern replacement, ignoring case, every match.
  static std::string patternReplace(std::string_view s, const std::string& pattern, std::string_view with);
};

}  // namespace qw::collect
