/*
 * Draws a text or picture watermark onto a stored image by driving one of three image components,
 * chosen by a numeric component code. AddWaterMark first tests the file, then reads the settings
 * row, asks whether the chosen component is ready and packs the values in the argument order that
 * AddTextMark and AddPictureMark take from a direct caller. Both routes meet in textMark and
 * pictureMark, which normalise the arguments and hand the drawing to textWith or pictureWith
 * inside Thumb::onPicture. Arguments are references to the caller's variables, so assigning to one
 * is a visible write-back, and its place in the order of steps matters.
 */
#include "common/images/WaterMark.h"

#include <array>
#include <cmath>

#include "common/images/Thumb.h"
#include "host/core/StringFunctions.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

// A position code; none (blank) is 0, which places nothing.
int positionCode(const Variant& v) { return Thumb::blank(v) ? 0 : Thumb::wholeNumber(v, "MarkPosition"); }

// The component code of a direct call; none (Null) draws nothing.
int componentCode(const Variant& v) { return v.isNull() ? 0 : Thumb::wholeNumber(v, "MarkComponentID"); }

// Makes `file` (the caller's variable) a disk path; false for no name.
bool mapFile(Thumb& t, Variant& file) {
  // A blank name is left as it was given; only a real name is rewritten.
  if (Thumb::blank(file)) return false;
  // AddWaterMark maps the name, and textMark or pictureMark maps the result again, so physicalPath
  // has to return a disk path unchanged.
  file = Variant(t.physicalPath(file));
  return true;
}

}  // namespace

// Swaps "#" for "&H" and keeps the rest, so "#FF0000" becomes "&HFF0000" and a blank colour
// becomes an empty string.
std::string WaterMark::colorText(const Variant& color) {
  std::string s = trimmedText(color), out;
  for (char c : s) {
    if (c == '#') out += "&H";
    else out += c;
  }
  return out;
}

// Reverses the byte order by cutting the text with one-based Mid. For "&HFF0000" the pieces are
// "00", "00" and "FF", giving "&H0000FF", which is 255.
Variant WaterMark::colorNumber(const std::string& text) {
  // Characters 7 onward, 5-6 and 3-4 of "&HRRGGBB": blue, green, red.
  Variant t(text);
  Variant hex = concat(concat(concat(Variant("&H"), Mid(t, 7)), Mid(t, 5, 2)), Mid(t, 3, 2));
  double n = 0;
  // Text too short to hold any digits leaves just the "&H" prefix, which the length test catches.
  // An empty font colour therefore raises here for components 2 and 3, while component 1 gets its
  // colour as text and never comes this way.
  if (!parseNumber(hex.text(), n) || hex.text().size() <= 2)
    raise(err::TypeMismatch, "The mark colour is not #RRGGBB: '" + text + "'", "Thumb");
  return Variant::lng(hex.lng());
}

// Codes 1, 2, 4 and 5 are the top left, bottom left, top right and bottom right corners, one pixel
// in from the edge; 3 is the centre. An 800x600 picture with a 100x50 mark and code 5 gives x =
// 800 - 100 - 1 = 699 and y = 600 - 50 - 1 = 549.
void WaterMark::position(int code, Variant& x, Variant& y, double w, double h, double mw, double mh) {
  // floor comes before the cast because a plain cast rounds towards zero: a 121 wide mark centred
  // on a 100 wide picture starts at -10.5, which must become -11 and not -10.
  auto whole = [](double v) { return Variant(static_cast<long long>(std::floor(v))); };
  switch (code) {
    case 1: x = whole(1), y = whole(1); break;
    case 2: x = whole(1), y = whole(h - mh - 1); break;
    case 3: x = whole((w - mw) / 2), y = whole((h - mh) / 2); break;
    case 4: x = whole(w - mw - 1), y = whole(1); break;
    case 5: x = whole(w - mw - 1), y = whole(h - mh - 1); break;
    default: break;
  }
}

Variant WaterMark::imageGenPosition(int code) {
  switch (code) {
    case 1: return Thumb::integer(3);
    case 2: return Thumb::integer(5);
    case 3: return Thumb::integer(1);
    case 4: return Thumb::integer(6);
    case 5: return Thumb::integer(8);
    default: return {};
  }
}

// x and y are the caller's own variables, so a code outside 1 to 5 leaves in them whatever they
// held before.
Variant WaterMark::GetPostion(Args a) {
  position(Thumb::wholeNumber(a[0], "MarkPosition"), a[1], a[2], a[3].dbl(), a[4].dbl(), a[5].dbl(), a[6].dbl());
  return {};
}

Variant WaterMark::AddWaterMark(Args a) {
  Variant& fileName = a[0];
  // The name is rewritten before the picture and existence tests, so the caller gets a disk path
  // back even when nothing is drawn.
  if (!mapFile(t_, fileName)) return {};
  const std::string file = fileName.text();
  if (!Thumb::isPicture(file)) return {};
  Variant fso = Thumb::create(t_.services().config("FsoObjName"));
  if (!call(fso, "FileExists", file).boolean()) return {};

  // The settings are read only once the file is known to be an existing picture.
  auto rs = t_.settings(
      "MarkComponent, MarkType, MarkText, MarkFontColor, MarkFontName, MarkFontBond, MarkFontSize, "
      "MarkPosition, MarkWidth, MarkHeight, MarkPicture, MarkOpacity, MarkTranspColor");
  Variant component = rs->field("MarkComponent");
  if (component.isNull()) return {};
  const int code = Thumb::wholeNumber(component, "MarkComponent");
  switch (code) {
    case 1:
      if (!t_.ready(Thumb::kJpeg, "Persits.Jpeg组件已过期，请选择其他组件或关闭水印功能。")) return {};
      break;
    case 2:
      // Never used for png, not even asked whether it is ready.
      if (Thumb::extension(file) == "png") return {};
      if (!t_.ready(Thumb::kResize, "wsImage.Resize组件已过期，请选择其他组件或关闭水印功能。")) return {};
      break;
    case 3:
      if (!t_.ready(Thumb::kImageGen, "SoftArtisans.ImageGen组件已过期，请选择其他组件或关闭水印功能。")) return {};
      break;
    default: return {};
  }

  Variant id = Thumb::integer(code);
  auto value = [&](const char* name) { return rs->field(name); };
  // Only 1 means text. Every other value, Null included, takes the picture branch.
  if (equals(value("MarkType"), Variant(1))) {
    // These locals take the write-backs of textMark, so the settings values are never changed;
    // only the last pointer, fileName, reaches the caller. The order must match the indexes
    // textMark reads.
    std::array<Variant, 7> v{id, value("MarkText"), value("MarkFontColor"), value("MarkFontName"),
                             value("MarkFontBond"), value("MarkFontSize"), value("MarkPosition")};
    std::array<Variant*, 8> p{&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &fileName};
    // The row is released before the drawing starts. The lambda value reads through rs, so it must
    // not be called after this.
    rs.reset();
    textMark(Args(std::span<Variant* const>(p)));
  } else {
    // Same scheme in pictureMark's order, where the position comes at index 6 after opacity and
    // transparent colour.
    std::array<Variant, 7> v{id, value("MarkWidth"), value("MarkHeight"), value("MarkPicture"),
                             value("MarkOpacity"), value("MarkTranspColor"), value("MarkPosition")};
    std::array<Variant*, 8> p{&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &fileName};
    rs.reset();
    pictureMark(Args(std::span<Variant* const>(p)));
  }
  return {};
}

Variant WaterMark::AddTextMark(Args a) {
  textMark(a);
  return {};
}

Variant WaterMark::AddPictureMark(Args a) {
  pictureMark(a);
  return {};
}

// (ComponentID, Text, FontColor, FontName, FontBond, FontSize, Position, FileName)
void WaterMark::textMark(Args a) {
  if (!mapFile(t_, a[7])) return;
  const std::string file = a[7].text();
  const std::string text = trimmedText(a[1]);
  if (text.empty()) return;
  const std::string color = colorText(a[2]);
  const std::string font = a[3].text();
  // Bold is on for the text "1", with or without blanks around it, and for any numeric value equal
  // to 1.
  const bool bold = trimmedText(a[4]) == "1" || (a[4].isNumeric() && a[4].dbl() == 1);
  // Held as int16_t so that the components receive an Integer.
  const int16_t size = Thumb::wholeNumber(a[5], "MarkFontSize");
  const int code = componentCode(a[0]);
  Thumb::onPicture(file, [&] { textWith(code, file, text, color, font, bold, size, positionCode(a[6])); });
}

void WaterMark::textWith(int code, const std::string& file, const std::string& text, const std::string& color,
                         const std::string& font, bool bold, int16_t size, int place) {
  switch (code) {
    case 1: {
      if (!t_.installed(Thumb::kJpeg)) return;
      Variant jpeg = Thumb::create(Thumb::kJpeg);
      call(jpeg, "Open", file);
      Variant canvas = get(jpeg, "Canvas");
      Variant f = get(canvas, "Font");
      // The font must be set before GetTextExtent, because the measured width depends on it.
      put(f, "Color", color);
      put(f, "Family", font);
      put(f, "Bold", bold);
      put(f, "size", Variant(size));
      Variant textWidth = call(canvas, "GetTextExtent", text);
      const double w = get(jpeg, "OriginalWidth").dbl(), h = get(jpeg, "OriginalHeight").dbl();
      // Returning before Save leaves the stored file untouched.
      if (w < textWidth.dbl() || h < size) return;  // the text would not fit
      // The font size stands for the mark's height.
      Variant x, y;
      position(place, x, y, w, h, textWidth.dbl(), size);
      call(canvas, "Print", x, y, text);
      call(jpeg, "Save", file);
      return;
    }
    case 2: {
      if (!t_.installed(Thumb::kResize)) return;
      Variant resize = Thumb::create(Thumb::kResize);
      // This component is given the target file in AddTxtMark itself, so no save call follows.
      call(resize, "LoadSoucePic", file);
      put(resize, "TxtMarkFont", font);
      put(resize, "TxtMarkBond", bold);
      put(resize, "TxtMarkHeight", Variant(size));
      // No position and no size test with this component: it marks at (1, 1).
      call(resize, "AddTxtMark", file, text, colorNumber(color), Thumb::integer(1), Thumb::integer(1));
      return;
    }
    case 3: {
      if (!t_.installed(Thumb::kImageGen)) return;
      Variant gen = Thumb::create(Thumb::kImageGen);
      call(gen, "LoadImage", file);
      Variant f = get(gen, "Font");
      put(f, "Height", Variant(size));
      put(f, "name", font);
      put(f, "Color", colorNumber(color));
      put(gen, "Text", text);
      // Measured after font and text are set. Unlike component 1, the height is the component's
      // own figure and not the font size.
      Variant textWidth = get(gen, "TextWidth"), textHeight = get(gen, "TextHeight");
      Variant x, y;
      position(place, x, y, get(gen, "Width").dbl(), get(gen, "Height").dbl(), textWidth.dbl(),
               textHeight.dbl());
      call(gen, "DrawTextOnImage", x, y, textWidth, textHeight);
      // Passing back the format read from the loaded picture keeps the file in its own format.
      call(gen, "SaveImage", Thumb::integer(0), get(gen, "ImageFormat"), file);
      return;
    }
    default: return;
  }
}

// (ComponentID, MarkWidth, MarkHeight, MarkPicture, Opacity, TranspColor, Position, FileName)
void WaterMark::pictureMark(Args a) {
  if (!mapFile(t_, a[7])) return;
  const std::string file = a[7].text();
  // Width and height are normalised before the mark picture is tested, so they are written back
  // even when there is no mark. Opacity and colour are converted only after that test.
  a[1] = Thumb::blank(a[1]) ? Thumb::integer(0) : Variant(Thumb::wholeNumber(a[1], "MarkWidth"));
  a[2] = Thumb::blank(a[2]) ? Thumb::integer(0) : Variant(Thumb::wholeNumber(a[2], "MarkHeight"));
  if (a[3].isNull() || trimmedText(a[3]).empty()) return;
  a[4] = Thumb::blank(a[4]) ? Variant(1.0f) : Variant(Thumb::singleNumber(a[4], "MarkOpacity"));
  const bool transparent = !trimmedText(a[5]).empty();
  // A blank colour keeps the caller's value here; component 2 later turns it into 0.
  if (transparent) a[5] = Variant(colorText(a[5]));
  const int code = componentCode(a[0]);
  Thumb::onPicture(file, [&] { pictureWith(code, file, transparent, a); });
}

void WaterMark::pictureWith(int code, const std::string& file, bool transparent, Args a) {
  // The given sizes are trusted for the fit test and the placement; the mark picture itself is
  // never measured or scaled here.
  const double markW = a[1].dbl(), markH = a[2].dbl();
  switch (code) {
    case 1: {
      if (!t_.installed(Thumb::kJpeg)) return;
      Variant jpeg = Thumb::create(Thumb::kJpeg), mark = Thumb::create(Thumb::kJpeg);
      call(jpeg, "Open", file);
      const double w = get(jpeg, "OriginalWidth").dbl(), h = get(jpeg, "OriginalHeight").dbl();
      if (w < markW || h < markH) return;  // the mark would not fit
      call(mark, "Open", t_.physicalPath(trimmedText(a[3])));
      Variant x, y;
      position(positionCode(a[6]), x, y, w, h, markW, markH);
      // Component 1 takes the colour in its "&H" text form, and without a colour the argument is
      // left out altogether.
      if (transparent) call(jpeg, "DrawImage", x, y, mark, a[4], a[5]);
      else call(jpeg, "DrawImage", x, y, mark, a[4]);
      call(jpeg, "Save", file);
      return;
    }
    case 2: {
      if (!t_.installed(Thumb::kResize)) return;
      Variant resize = Thumb::create(Thumb::kResize);
      call(resize, "LoadSoucePic", file);
      call(resize, "LoadImgMarkPic", t_.physicalPath(trimmedText(a[3])));
      Variant w, h;
      // The call fills w and h, which position needs next.
      call(resize, "GetSourceInfo", w, h);
      Variant x, y;
      position(positionCode(a[6]), x, y, w.dbl(), h.dbl(), markW, markH);
      // Assigned to the argument itself, so a direct caller sees the number, or 0 when no colour
      // was given.
      a[5] = transparent ? colorNumber(a[5].text()) : Thumb::integer(0);
      // With a position code outside 1 to 5 x and y are still Empty, and this component then gets
      // 0 for them.
      auto whole = [](const Variant& v) {
        return v.isEmpty() ? Variant::lng(0) : Variant(static_cast<long long>(std::floor(v.dbl())));
      };
      // The opacity in percent, from the single-precision value: 0.7 gives 69.
      const float percent = static_cast<float>(std::floor(static_cast<double>(a[4].sng()) * 100));
      call(resize, "AddImgMark", file, whole(x), whole(y), a[5], Variant(percent));
      return;
    }
    case 3: {
      if (!t_.installed(Thumb::kImageGen)) return;
      Variant gen = Thumb::create(Thumb::kImageGen);
      call(gen, "LoadImage", file);
      // The component places the mark from its own position number, so no coordinates are worked
      // out and no size is compared.
      Variant where = imageGenPosition(positionCode(a[6]));
      const std::string markFile = t_.physicalPath(trimmedText(a[3]));
      if (transparent) {
        a[5] = colorNumber(a[5].text());
        call(gen, "AddWaterMark", markFile, where, Variant(a[4].sng()), a[5]);
      } else {
        call(gen, "AddWaterMark", markFile, where, a[4]);
      }
      call(gen, "SaveImage", Thumb::integer(0), get(gen, "ImageFormat"), file);
      return;
    }
    default: return;
  }
}

}  // namespace qw::common
