// SnippetFile: where a script snippet's file lies and what it holds. The
// one writer of snippet files: the page generator's snippet publishing
// (Refresh.RefreshJS, which the snippet saver and the pages that publish a
// snippet again reach through publishSnippet) calls writeSnippetFile with
// the HTML it renders.
//
// Rules kept here:
// - The snippet folder is the configuration's InstallDir followed by its
//   JSDir without surrounding blanks and without one leading "/" or "\";
//   a file lies directly in it: its name is one plain path part ending
//   ".js" (no separator, no "..", none of the characters a file name
//   cannot hold). Any other name is never written nor deleted.
// - The file is empty (a snippet kind that writes nothing) or the one
//   statement document.write('...'); with the HTML as
//   the body of the string: CR LF pairs removed (as the generator always
//   did), then the markup escaper for script strings (text::jsMarkupEncode),
//   so no HTML can end the string, the statement or a script block, and
//   HTML without a backslash, quote, line break or "</" stays as it is.
// - The file goes through the one site-file writer (SiteFile: written
//   whole, in code page 936).
#pragma once

#include <string>
#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::cms {

// The snippet folder's site path, ending in "/".
std::string snippetFolder(std::string_view installDir, std::string_view jsDir);
// True for a plain snippet file name ("News.js").
bool isSnippetFileName(std::string_view name);
// The site path of a snippet file named `fileName` (blanks around it
// dropped), or "" when that is no plain snippet file name.
std::string snippetFilePath(std::string_view installDir, std::string_view jsDir, std::string_view fileName);
// The text of a snippet file that writes `html`.
std::string snippetScript(std::string_view html);

// Writes the snippet file `fileName` of the page's site (folder from the
// configuration, made when missing) with the text `text`: a snippetScript,
// or "" for a snippet that writes nothing. False when the name is not plain
// or the file could not be written; nothing is half-written. `page` must be
// in its request.
bool writeSnippetText(PageComponent& page, std::string_view fileName, std::string_view text);

}  // namespace qw::cms
