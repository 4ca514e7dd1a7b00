// ContentPictures: the pictures and Flash movies of collected content
// (CollectCommon's ReplaceSaveRemoteFile and ReplaceSwfFile forward here).
//
// Rules kept here:
// - Addresses are found in <img ...> and <object ...> opening tags on one
//   line, made absolute against the article's address (MarkerCut::
//   definiteUrl) and replaced over the whole content, as plain text and
//   without regard to case.
// - A picture whose src (quoted or not) holds no picture extension is
//   handled first, in its own tag: dropped when its address names another
//   kind of file (x.exe: the published page would show a broken picture),
//   made absolute when it has no extension at all; data: pictures stay.
// - With `save`, each picture goes into the site's remote-picture folder
//   (BeyondPicDir below InstallDir, by year and month when SaveImgByDate is
//   1; the address written is that site path), made level by
//   level; a folder that cannot be made turns saving off (and `save` false
//   for the caller). A name is year..second, three random digits and the
//   extension; it is drawn again while a file of that name exists, so no
//   earlier picture is overwritten. A download that HttpFetch refuses (not a
//   picture, an error status) keeps the absolute address and is not listed.
//   An address ending in asp, asa, aspx, cer, cdx, exe, rar or zip stops
//   the saving of the call and empties the list.
// - The list names each saved file by its site path without
//   `installDir` + `channelDir` + "/", each address kept by itself; "|"
//   between entries.
#pragma once

#include <string>
#include <string_view>

#include "host/page/ScriptingContext.h"

namespace qw::collect {

class ContentPictures {
 public:
  static std::string replaceSaveRemoteFile(ScriptingContext& ctx, std::string& files, std::string_view content,
                                           std::string_view installDir, std::string_view channelDir, bool& save,
                                           std::string_view pageUrl);
  // The same with the picture folder already known (pictureFolder()), for
  // a run that saves many articles' pictures in one request.
  static std::string replaceSaveRemoteFile(ScriptingContext& ctx, const std::string& folder, std::string& files,
                                           std::string_view content, std::string_view installDir,
                                           std::string_view channelDir, bool& save, std::string_view pageUrl);
  // The site folder of remote-picture copies: InstallDir + BeyondPicDir
  // (its leading separator dropped), and "yyyy-mm/" when SaveImgByDate is 1.
  static std::string pictureFolder(ScriptingContext& ctx);
  static std::string replaceSwfFile(std::string_view content, std::string_view pageUrl);
};

}  // namespace qw::collect
