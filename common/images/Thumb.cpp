/*
 * Offers picture work to page scripts as one object and hands each scripted call to ThumbMaker or
 * WaterMark. A call goes from the member table through via, which runs the part's function inside
 * guarded, so a failure leaves by one point where the site folder is cut from its text. The other
 * functions turn file arguments into disk paths, read the settings row, check and create
 * components, and convert numbers.
 */
#include "common/images/Thumb.h"

#include <cctype>
#include <filesystem>

#include "common/images/ThumbMaker.h"
#include "common/images/WaterMark.h"
#include "host/com/Registry.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/Confine.h"
#include "host/page/Response.h"
#include "host/page/Server.h"

namespace qw::common {

const MemberTable& Thumb::members() const {
  using M = Members<Thumb>;
  // Built on the first call and then shared by all instances; the number ending each entry is its
  // argument count.
  static const MemberTable t(protocolMembers(),
                             {
                                 M::method("AddWaterMark", &Thumb::via<&WaterMark::AddWaterMark>, 1),
                                 M::method("AddTextMark", &Thumb::via<&WaterMark::AddTextMark>, 8),
                                 M::method("AddPictureMark", &Thumb::via<&WaterMark::AddPictureMark>, 8),
                                 M::method("GetPostion", &Thumb::via<&WaterMark::GetPostion>, 7),
                                 M::method("CreateThumbs", &Thumb::via<&ThumbMaker::CreateThumbs>, 2),
                                 M::method("CreateThumb", &Thumb::via<&ThumbMaker::CreateThumb>, 5),
                             });
  return t;
}

template <auto F>
Variant Thumb::via(Args a) {
  return guarded([&] { return callPart<F>(*this, a); });
}

Variant Thumb::guarded(const std::function<Variant()>& member) {
  try {
    return member();
  } catch (const Error& e) {
    // The components name the disk files; the caller shows site paths.
    std::string root = server().siteRoot().string();
    std::string text = e.description();
    // An empty root would match without erasing anything and loop for ever, and "/" would strip
    // every slash. With root "/srv/site", "/srv/site/UpFiles/a.jpg: bad" becomes "/UpFiles/a.jpg:
    // bad".
    if (!root.empty() && root != "/")
      for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) text.erase(at, root.size());
    raise(e.number(), text, e.source().empty() ? "Thumb" : e.source());
  }
}

std::string Thumb::extension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  std::string ext = trimmedText(Variant(name.substr(dot + 1)));
  // tolower is undefined for negative values, which bytes above 127 can be as plain char, hence
  // the cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool Thumb::isPicture(std::string_view name) {
  std::string ext = extension(name);
  return ext == "jpg" || ext == "gif" || ext == "bmp" || ext == "png";
}

std::string Thumb::physicalPath(const Variant& file) {
  std::string path = file.text();
  const std::filesystem::path& root = server().siteRoot();
  // A leading "/" fits both kinds of path, so the folder test decides: under root "/srv/site",
  // "/srv/site/a.jpg" is returned as it is and "/a.jpg" is mapped.
  if (!path.empty() && path[0] == '/' && fs::pathInside(root, path)) return path;
  return server().MapPath(path);
}

std::shared_ptr<db::Recordset> Thumb::settings(const char* columns) {
  auto rs = db().query(std::string("SELECT ") + columns + " FROM QW_Thumb ORDER BY ID LIMIT 1");
  if (rs->eof()) raise(err::General, "The thumbnail settings row (QW_Thumb) is missing", "Thumb");
  return rs;
}

bool Thumb::installed(std::string_view progId) { return services().objectInstalled(progId); }

bool Thumb::ready(std::string_view progId, std::string_view message) {
  if (!installed(progId)) return false;
  if (services().componentExpired(progId)) {
    // The message must be written first, because End() leaves by an exception and the return below
    // is not reached.
    write(message);
    response().End();
  }
  return true;
}

Variant Thumb::create(std::string_view progId) { return Variant(com::Registry::instance().create(progId)); }

int16_t Thumb::wholeNumber(const Variant& v, std::string_view what) {
  try {
    return v.integer();
  } catch (const Error& e) {
    raise(e.number(), std::string(what) + " is not a whole number from -32768 to 32767: '" + v.text() + "'", "Thumb");
  }
}

float Thumb::singleNumber(const Variant& v, std::string_view what) {
  try {
    return v.sng();
  } catch (const Error& e) {
    raise(e.number(), std::string(what) + " is not a number: '" + v.text() + "'", "Thumb");
  }
}

}  // namespace qw::common
