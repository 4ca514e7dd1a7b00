// The language's string functions on Variants.
//
// Text is UTF-8 inside; every position and length counts characters (code
// points), never bytes. Null propagates where the language lets it (Len,
// Left, Right, Mid, InStr, InStrRev, Trim, UCase, LCase, StrComp, Space,
// String give Null for a Null text argument); Asc, Chr, Replace, Split and
// StrReverse raise 94 instead. A Null number argument (length, start, count)
// raises 94; a negative length or a start below 1 raises 5. Empty reads as
// "" and as 0. Text compare mode folds letter case (host/text/CaseFold.h).
#pragma once

#include "host/core/Variant.h"

namespace qw {

enum CompareMethod : int { vbBinaryCompare = 0, vbTextCompare = 1 };

Variant Len(const Variant& s);  // Long
Variant Left(const Variant& s, const Variant& length);
Variant Right(const Variant& s, const Variant& length);
Variant Mid(const Variant& s, const Variant& start);
Variant Mid(const Variant& s, const Variant& start, const Variant& length);

// 1-based position of `find` in `s`, 0 when absent. The four-argument form
// starts at `start`; an empty `find` gives `start` (0 past the end).
Variant InStr(const Variant& s, const Variant& find);
Variant InStr(const Variant& start, const Variant& s, const Variant& find,
              const Variant& compare = vbBinaryCompare);
// Last position of `find` ending at or before `start` (-1: the whole text).
Variant InStrRev(const Variant& s, const Variant& find, const Variant& start = -1,
                 const Variant& compare = vbBinaryCompare);

// Replaces up to `count` (-1: all) matches. As in the language, the result
// begins at `start`: the text before it is dropped.
Variant Replace(const Variant& s, const Variant& find, const Variant& with,
                const Variant& start = 1, const Variant& count = -1,
                const Variant& compare = vbBinaryCompare);

// A 1-D array (lower bound 0) of at most `limit` (-1: no limit) pieces; the
// last piece holds the rest. Split("") has no elements (UBound -1); an empty
// delimiter gives the whole text as one element.
Variant Split(const Variant& s, const Variant& delimiter = " ", const Variant& limit = -1,
              const Variant& compare = vbBinaryCompare);
// Joins the elements of a 1-D array; Null and Empty elements join as "".
Variant Join(const Variant& list, const Variant& delimiter = " ");

// Blanks (U+0020) only; tabs and line breaks stay.
Variant Trim(const Variant& s);
Variant LTrim(const Variant& s);
Variant RTrim(const Variant& s);
// The text of `v` (Null and Empty as "") without leading and trailing
// blanks: Trim(v.text()) as native text, what pages read from a request
// field, a Session value or a column.
std::string trimmedText(const Variant& v);
Variant UCase(const Variant& s);
Variant LCase(const Variant& s);

// Code of the first character as code page 936 gives it: the byte for ASCII,
// the two bytes as a signed 16-bit value for a double-byte character
// (Asc("中") = &HD6D0 = -10544), 63 ("?") for a character the page lacks.
// Raises 5 for "".
Variant Asc(const Variant& s);
// UTF-16 code unit of the first character, as a signed 16-bit value.
Variant AscW(const Variant& s);
// The inverse of Asc: 0..255 a single byte, else the double-byte code
// (-32768..65535). A code that is no character of the page gives "?".
Variant Chr(const Variant& code);
// The character with that UTF-16 code (-32768..65535; negative adds 65536).
Variant ChrW(const Variant& code);

Variant Space(const Variant& n);
// `n` copies of the first character of `ch`, or of Chr(ch) for a number.
Variant String(const Variant& n, const Variant& ch);
// -1, 0 or 1 (Integer).
Variant StrComp(const Variant& a, const Variant& b, const Variant& compare = vbBinaryCompare);
Variant StrReverse(const Variant& s);

}  // namespace qw
