// Thumb ("QW_Common.Thumb"): thumbnails and watermarks of stored pictures,
// made by the image components the settings row QW_Thumb chooses. The
// upload receiver creates it after storing a file and calls its members by
// name; it checks no rights and writes nothing but a component's "not
// ready" message.
//
// Members (every argument by reference; some are written back):
//   CreateThumbs(FileName, ThumbFileName)                      ThumbMaker
//   CreateThumb(FileName, Width, Height, Rate, ThumbFileName)  ThumbMaker
//   AddWaterMark(FileName)                                     WaterMark
//   AddTextMark(ComponentID, Text, FontColor, FontName, FontBond, FontSize,
//               Position, FileName)                            WaterMark
//   AddPictureMark(ComponentID, MarkWidth, MarkHeight, MarkPicture,
//                  Opacity, TranspColor, Position, FileName)   WaterMark
//   GetPostion(Position, x, y, ImageWidth, ImageHeight, MarkWidth,
//              MarkHeight)                                     WaterMark
//
// Rules kept here, for both part classes:
// - Paths: an absolute disk path inside the site folder is physical and
//   used as it is; every other value is a site path mapped with MapPath,
//   which refuses a path that leaves the site. File arguments are written
//   back as disk paths, which a later call therefore takes unchanged.
// - Pictures are named by extension: jpg, gif, bmp or png (the text after
//   the last "." of the whole name, trimmed, any case); "jpeg" is none.
// - Each member reads the settings row anew. Image components are created
//   through the registry, not Server.CreateObject, so that each instance,
//   with its pixels, is released when the member returns and a batch of
//   uploads does not hold every picture until the request ends.
// - A picture the component cannot read or write, an unreadable setting or
//   a missing settings row raise qw::Error (the component's source, else
//   "Thumb") naming the picture, with site paths in place of disk paths,
//   for the caller's error scope; nothing is half written (the components
//   save through a temporary file).
// - A component that is there but reports itself not ready: its message is
//   written and the response ends (ResponseEnded), as the settings page
//   asks the administrator to choose another component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/page/PageComponent.h"

namespace qw::db {
class Recordset;
}

namespace qw::common {

class Thumb : public qw::PageComponent {
 public:
  // The image components' program identifiers.
  static constexpr const char* kJpeg = "Persits.Jpeg";
  static constexpr const char* kResize = "wsImage.Resize";
  static constexpr const char* kImageGen = "SoftArtisans.ImageGen";
  static constexpr const char* kPreview = "CreatePreviewImage.cGvbox";

  const MemberTable& members() const override;
  std::string_view className() const override { return "Thumb"; }

  // The extension rule of Pictures (above), for a name or path.
  static std::string extension(std::string_view name);
  static bool isPicture(std::string_view name);

  // A file argument as a disk path (Paths, above). Raises for a path that
  // leaves the site.
  std::string physicalPath(const Variant& file);

  // The first QW_Thumb row with `columns` (a constant list). Raises when
  // there is none.
  std::shared_ptr<db::Recordset> settings(const char* columns);

  // Whether the component may be used: false when it is not there; when it
  // is there but not ready, writes `message` and ends the response.
  bool ready(std::string_view progId, std::string_view message);
  // Whether the host can create `progId` (no readiness asked).
  bool installed(std::string_view progId);

  // A new instance of an image component, owned by the caller alone.
  static Variant create(std::string_view progId);

  // Runs the component work on the picture `file` (a disk path); a failure
  // whose text does not name the file comes out with the file in front.
  template <class F>
  static auto onPicture(const std::string& file, F&& work) -> decltype(work()) {
    try {
      return work();
    } catch (const Error& e) {
      if (e.description().find(file) != std::string::npos) throw;
      raise(e.number(), file + ": " + e.description(), e.source());
    }
  }

  // Null, Empty or "": a value not given.
  static bool blank(const Variant& v) { return v.isNull() || v.isEmpty() || (v.isString() && v.str().empty()); }
  // A 16-bit whole number, the type of the numbers the components are given.
  static Variant integer(int n) { return Variant(static_cast<int16_t>(n)); }

  // The text of `v` as a whole number or a single-precision number; a
  // value that is none raises naming `what`.
  static int16_t wholeNumber(const Variant& v, std::string_view what);
  static float singleNumber(const Variant& v, std::string_view what);

 private:
  template <auto F>
  Variant via(Args a);
  // Runs a member; a failure comes out with site paths in its text.
  Variant guarded(const std::function<Variant()>& member);
};

}  // namespace qw::common
