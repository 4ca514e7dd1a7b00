/*
 * Loads, creates, resizes, draws on and saves pictures through libvips, with BmpCodec handling
 * bitmaps. A Picture holds a shared const Impl, so an operation leaves its input alone and returns
 * another Picture, which the caller has to keep. A VImage is often a pipeline that has not run
 * yet, so decoding, and its errors, may come as late as save or pixel. The library must be started
 * first: load, create and textSize call start, and the other operations that need it take a
 * Picture that came from one of the first two. guarded turns library failures into qw::Error.
 */
#include "host/image/ImageEngine.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vips/vips8>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "host/core/Error.h"
#include "host/image/BmpCodec.h"

using vips::VImage;

namespace qw::image {

// Filled in by load or newImpl and const once a Picture shares it. An empty source marks pixels
// that no longer match a file on disk, as after a resize or a drawing.
struct Picture::Impl {
  VImage image;
  Format format = Format::Jpeg;
  std::string origin;  // file it was read from, for messages
  // While the pixels are exactly the file's: the file and its identity, so
  // that a smaller copy can be decoded straight from it.
  std::string source;
  // Bytes and modification time in nanoseconds, as fileIdentity gives them; resize compares both
  // before it reopens the source.
  long long sourceSize = 0, sourceTime = 0;
};

int Picture::width() const { return impl_ ? impl_->image.width() : 0; }
int Picture::height() const { return impl_ ? impl_->image.height() : 0; }
Format Picture::format() const { return impl_ ? impl_->format : Format::Jpeg; }
// Four bands can only mean RGB plus alpha, because normalize brings loaded pictures to 8-bit sRGB
// first.
bool Picture::hasAlpha() const { return impl_ && impl_->image.bands() == 4; }

namespace {

constexpr long kImageError = err::General;
constexpr const char* kFallbackFont = "WenQuanYi Zen Hei";
constexpr int kMaxFontPx = 1000;
constexpr size_t kMaxTextBytes = 4096;

void start() {
  static std::once_flag once;
  // If the lambda raises, call_once leaves the flag unset, so the next caller tries the start
  // again.
  std::call_once(once, [] {
    if (vips_init("qwcms") != 0) raise(kImageError, "The image library cannot start", "Image");
    vips_block_untrusted_set(TRUE);
    // Failures reach the caller as errors; the library's warnings about
    // the same damage would only fill the server log.
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {},
                      nullptr);
    // The operation cache is keyed by arguments such as the file name. With it on, loading a path
    // that has been rewritten since could hand back the earlier pixels.
    vips_cache_set_max(0);
  });
}

// Makes the library's message fit one line of an error text: line ends become spaces and the
// length stops at 300 bytes. A null or blank message gives an empty string, for which guarded puts
// in its own wording.
std::string firstLines(const char* msg) {
  std::string s(msg ? msg : "");
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  for (char& c : s)
    if (c == '\n') c = ' ';
  if (s.size() > 300) s.resize(300);
  return s;
}

// Runs a libvips step and turns its failure into a qw::Error naming `what`.
template <class F>
auto guarded(const std::string& what, F&& f) {
  try {
    return f();
  } catch (const vips::VError& e) {
    // Just VError is caught. A qw::Error raised inside f, such as the failed bitmap write in save,
    // passes through with its own code.
    std::string why = firstLines(e.what());
    raise(kImageError, what + ": " + (why.empty() ? "damaged or unsupported picture data" : why), "Image");
  }
}

[[noreturn]] void tooLarge(long long w, long long h) {
  raise(kImageError,
        "Picture too large: " + std::to_string(w) + "x" + std::to_string(h) + " pixels (at most " +
            std::to_string(ImageEngine::kMaxPixels) + ")",
        "Image");
}

// 8-bit sRGB, three bands or four with alpha.
VImage normalize(VImage im) {
  // Grey, CMYK and 16-bit pictures are converted here. Extra bands are carried along, so grey with
  // alpha comes out as four bands and keeps its transparency.
  if (im.interpretation() != VIPS_INTERPRETATION_sRGB || im.format() != VIPS_FORMAT_UCHAR)
    im = im.colourspace(VIPS_INTERPRETATION_sRGB);
  if (im.format() != VIPS_FORMAT_UCHAR) im = im.cast(VIPS_FORMAT_UCHAR);
  if (im.bands() > 4) im = im.extract_band(0, VImage::option()->set("n", 4));
  if (im.bands() < 3) im = im.colourspace(VIPS_INTERPRETATION_sRGB);
  return im;
}

// For the formats saved without alpha, JPEG and BMP: transparent areas turn white instead of
// showing whatever colour lies under them. BmpCodec::encode also depends on the three bands this
// leaves.
VImage opaque(const VImage& im) {
  if (im.bands() != 4) return im;
  return im.flatten(VImage::option()->set("background", std::vector<double>{255, 255, 255}))
      .cast(VIPS_FORMAT_UCHAR);
}

// After compositing, back to the bands and format the picture had.
VImage like(VImage out, const VImage& base) {
  if (out.format() != VIPS_FORMAT_UCHAR) out = out.cast(VIPS_FORMAT_UCHAR);
  // Compositing can add an alpha band to a three-band base. Dropping it keeps hasAlpha() as it was
  // before the drawing.
  if (base.bands() == 3 && out.bands() == 4) out = out.extract_band(0, VImage::option()->set("n", 3));
  return out.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

bool fileIdentity(const std::string& path, long long& size, long long& time) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  size = st.st_size;
  // Whole seconds and the rest in one number, so 2 s and 5 ns give 2000000005. Two writes within
  // the same second can then still be told apart.
  time = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return true;
}

// Returns an owning raw pointer that callers put into a shared_ptr at once. source stays empty,
// which is right for computed pictures; load alone fills it afterwards.
Picture::Impl* newImpl(VImage im, Format f, std::string origin) {
  auto* p = new Picture::Impl;
  p->image = std::move(im);
  p->format = f;
  p->origin = std::move(origin);
  return p;
}

std::string readHead(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) raise(err::FileNotFound, "File not found: " + path, "Image");
  std::string head(n, '\0');
  in.read(head.data(), static_cast<std::streamsize>(n));
  // A file shorter than n leaves a shorter string, so the length tests on the head work with bytes
  // really read. An empty result is how load notices an empty file.
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

// Big-endian, as PNG stores its sizes: bytes 00 00 04 00 give 1024. The caller must make sure that
// at + 3 is inside the string.
uint32_t be32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint8_t(s[at + 3]);
}

// The size a PNG or GIF header claims, checked before the library sees the
// file (JPEG sizes are checked from the library's header read).
void checkClaimedSize(const std::string& head) {
  long long w = 0, h = 0;
  // The PNG signature takes 8 bytes and the chunk length 4, so the IHDR name is at 12, the width
  // at 16 and the height at 20. GIF keeps two little-endian 16-bit sizes from byte 6. Other heads
  // leave 0x0 and pass.
  if (head.size() >= 24 && head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && head.compare(12, 4, "IHDR") == 0) {
    w = be32(head, 16);
    h = be32(head, 20);
  } else if (head.size() >= 10 && head.compare(0, 3, "GIF") == 0) {
    w = uint8_t(head[6]) | uint8_t(head[7]) << 8;
    h = uint8_t(head[8]) | uint8_t(head[9]) << 8;
  }
  if (w * h > ImageEngine::kMaxPixels) tooLarge(w, h);
}

// A JPEG must end with its end-of-image marker and a PNG with its IEND
// chunk. The library notices a cut-off file only while it decodes, and some
// savers then write the damaged picture anyway, so the ending is checked
// before any work.
void checkComplete(const std::string& path, Format format) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in.tellg();
  // Some files carry extra bytes after their end marker, so it is searched for in the last 4096
  // bytes and not expected at the very end. A file smaller than that is read from its start.
  std::streamoff from = std::max<std::streamoff>(0, size - 4096);
  std::string tail(static_cast<size_t>(size - from), '\0');
  in.seekg(from);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  bool ok = format == Format::Jpeg ? tail.rfind("\xFF\xD9") != std::string::npos
                                   : tail.rfind("IEND") != std::string::npos;
  if (!ok) raise(kImageError, "Cannot read picture " + path + ": the file is truncated", "Image");
}

VImage loadBmp(const std::string& path, const std::string& head) {
  int w = 0, h = 0;
  if (!BmpCodec::readSize(head, w, h)) raise(kImageError, "Not a readable BMP picture: " + path, "Image");
  // The size from the short head is tested before the whole file is read into memory; decode
  // applies the same limit again to the full data.
  if (static_cast<long long>(w) * h > ImageEngine::kMaxPixels) tooLarge(w, h);
  std::ifstream in(path, std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), {});
  BmpCodec::Image bmp = BmpCodec::decode(file, ImageEngine::kMaxPixels);
  // The copying variant is needed because bmp.pixels dies with this function while the image lives
  // on in the Picture. The VImage below takes over the reference to raw.
  VipsImage* raw = vips_image_new_from_memory_copy(bmp.pixels.data(), bmp.pixels.size(), bmp.width,
                                                   bmp.height, bmp.bands, VIPS_FORMAT_UCHAR);
  if (!raw) raise(kImageError, "Cannot hold picture " + path, "Image");
  return VImage(raw).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// VImage::text parses its input as Pango markup, so an unescaped ampersand or angle bracket in
// plain text would be an error or be taken for a tag.
std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// A Pango font description: the asked family first, then our CJK font.
std::string fontDescription(const TextStyle& s) {
  std::string family;
  for (char c : s.family) {
    unsigned char u = static_cast<unsigned char>(c);
    // Digits and commas would be read as a size or a second family.
    if (u >= 0x80 || std::isalpha(u) || c == ' ' || c == '-' || c == '_') family += c;
  }
  while (!family.empty() && family.back() == ' ') family.pop_back();
  // Family Arial, bold, 24 px gives "Arial,WenQuanYi Zen Hei Bold 24". The fallback is listed
  // second, so it supplies the glyphs the first family lacks.
  std::string d = family.empty() ? kFallbackFont : family + "," + kFallbackFont;
  if (s.bold) d += " Bold";
  d += " " + std::to_string(std::clamp(s.sizePx, 1, kMaxFontPx));
  return d;
}

// One-band coverage mask of the text (0 none .. 255 full).
VImage renderText(std::string_view text, const TextStyle& style) {
  // Cut before escaping, so the limit counts the caller's bytes and can never split an escape
  // sequence in two.
  if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);
  std::string markup = escapeMarkup(text);
  return guarded("Cannot draw text", [&] {
    // At 72 dpi a point is a pixel, so the size asked for is the em height.
    return VImage::text(markup.c_str(),
                        VImage::option()->set("font", fontDescription(style).c_str())->set("dpi", 72));
  });
}

// The mask becomes the fourth band, and the sRGB tag makes the compositor read that band as alpha.
VImage overlayOf(const VImage& rgb, const VImage& alpha) {
  return rgb.bandjoin(alpha).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage composite(const VImage& base, const VImage& overlay, int x, int y) {
  return like(base.composite2(overlay, VIPS_BLEND_MODE_OVER, VImage::option()->set("x", x)->set("y", y)),
              base);
}

}  // namespace

Picture ImageEngine::load(const std::string& path) {
  start();
  // 64 bytes cover the fields read from the head: a BMP size ends at byte 26, a PNG size at 24 and
  // a GIF size at 10.
  std::string head = readHead(path, 64);
  if (head.empty()) raise(kImageError, "Not a picture (empty file): " + path, "Image");
  Format format;
  VImage im;
  if (BmpCodec::looksLikeBmp(head)) {
    format = Format::Bmp;
    im = loadBmp(path, head);
  } else {
    checkClaimedSize(head);
    // The library picks the loader by looking into the file, not at its extension, so a PNG named
    // .jpg still loads as PNG.
    const char* loader = vips_foreign_find_load(path.c_str());
    // A failed search leaves its text in the library's error buffer, where it would show up in a
    // later, unrelated message.
    vips_error_clear();
    std::string name = loader ? loader : "";
    auto opts = [] { return VImage::option()->set("fail_on", VIPS_FAIL_ON_TRUNCATED); };
    std::string what = "Cannot read picture " + path;
    // The names work as a list of accepted loaders: a format the library could read but that is
    // not named here ends in the error below.
    if (name == "VipsForeignLoadJpegFile") {
      format = Format::Jpeg;
      im = guarded(what, [&] { return VImage::jpegload(path.c_str(), opts()); });
    } else if (name == "VipsForeignLoadPngFile") {
      format = Format::Png;
      im = guarded(what, [&] { return VImage::pngload(path.c_str(), opts()); });
    } else if (name == "VipsForeignLoadNsgifFile") {
      format = Format::Gif;
      im = guarded(what, [&] { return VImage::gifload(path.c_str(), opts()); });
    } else {
      raise(kImageError, "Not a JPEG, PNG, GIF or BMP picture: " + path, "Image");
    }
  }
  if (format == Format::Jpeg || format == Format::Png) checkComplete(path, format);
  // The loaders above read the header only: refuse before any pixel work.
  if (static_cast<long long>(im.width()) * im.height() > kMaxPixels) tooLarge(im.width(), im.height());
  auto* impl = newImpl(guarded("Cannot read picture " + path, [&] { return normalize(im); }), format, path);
  std::shared_ptr<const Picture::Impl> p(impl);
  // The identity is written through the non-const pointer before the Picture is handed out. A BMP
  // gets none, since its pixels are already in memory and resize reopens JPEG files only.
  if (format != Format::Bmp && fileIdentity(path, impl->sourceSize, impl->sourceTime)) impl->source = path;
  return Picture(p);
}

Picture ImageEngine::create(int width, int height, Rgb c) {
  start();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels)
    raise(err::InvalidProcedureCall, "Invalid picture size " + std::to_string(width) + "x" + std::to_string(height), "Image");
  VImage im = guarded("Cannot create picture", [&] {
    // The black image only lends its size; new_from_image makes a constant three-band picture of
    // the same dimensions.
    return VImage::black(width, height)
        .new_from_image(std::vector<double>{double(c.r), double(c.g), double(c.b)})
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
  });
  return Picture(std::shared_ptr<const Picture::Impl>(newImpl(im, Format::Jpeg, "")));
}

Format ImageEngine::formatForPath(const std::string& path, Format fallback) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a directory: in "/a.b/photo" the dot is at 2 and the
  // slash at 4, so the fallback applies.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fallback;
  std::string ext = path.substr(dot + 1);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == "jpg" || ext == "jpeg" || ext == "jpe") return Format::Jpeg;
  if (ext == "png") return Format::Png;
  if (ext == "gif") return Format::Gif;
  if (ext == "bmp") return Format::Bmp;
  return fallback;
}

void ImageEngine::save(const Picture& pic, const std::string& path, Format format, int quality) {
  if (pic.empty()) raise(err::InvalidProcedureCall, "No picture to save", "Image");
  static std::atomic<unsigned> counter{0};
  // The temporary file lies beside the target, so the rename stays on one file system and replaces
  // the target in one step. It also matters when a picture is saved over its own source, which the
  // pipeline may still be reading. Process id and counter keep parallel saves apart.
  const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const VImage& im = pic.impl_->image;
  // Decoding may happen only now, so a damaged source can fail here; naming the origin points at
  // the file that caused it.
  const std::string what = pic.impl_->origin.empty() ? "Cannot write picture " + path
                                                      : "Cannot make " + path + " from " + pic.impl_->origin;
  try {
    guarded(what, [&] {
      switch (format) {
        case Format::Jpeg:
          opaque(im).jpegsave(tmp.c_str(), VImage::option()->set("Q", std::clamp(quality, 1, 100)));
          break;
        case Format::Png: im.pngsave(tmp.c_str()); break;
        case Format::Gif: im.gifsave(tmp.c_str()); break;
        case Format::Bmp: {
          VImage rgb = opaque(im);
          size_t size = 0;
          // Runs the pipeline into a block that belongs to this code. encode returns its own
          // string, so the block can be freed right after it.
          void* mem = rgb.write_to_memory(&size);
          std::string bytes = BmpCodec::encode(rgb.width(), rgb.height(), static_cast<uint8_t*>(mem));
          g_free(mem);
          std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
          // Flushing before the test brings out write errors, such as a full disk, while the
          // target is still untouched.
          if (!out.flush()) raise(err::PermissionDenied, "Cannot write " + path, "Image");
          break;
        }
      }
      return 0;
    });
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
      raise(err::PermissionDenied, "Cannot write " + path, "Image");
  } catch (...) {
    // Reached for library, write and rename failures alike, so no partial file stays behind and an
    // existing target keeps its content.
    std::remove(tmp.c_str());
    throw;
  }
}

Picture ImageEngine::resize(const Picture& pic, int width, int height) {
  if (pic.empty()) raise(err::InvalidProcedureCall, "No picture to resize", "Image");
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels)
    raise(err::InvalidProcedureCall, "Invalid picture size " + std::to_string(width) + "x" + std::to_string(height), "Image");
  const Picture::Impl& in = *pic.impl_;
  // Returns the same shared Impl, so the source is kept and a later resize can still decode from
  // the file.
  if (width == pic.width() && height == pic.height()) return pic;
  auto opts = [&] {
    // The forced size gives exactly the width and height asked for, even if the proportions
    // change. Without no_rotate an orientation tag could turn the picture.
    return VImage::option()->set("height", height)->set("size", VIPS_SIZE_FORCE)->set("no_rotate", true);
  };
  long long size = 0, time = 0;
  // The file is decoded again only for shrinking a JPEG whose size and time are unchanged. If it
  // was replaced after load, its new content would otherwise end up in the result.
  const bool fromFile = !in.source.empty() && in.format == Format::Jpeg && width <= pic.width() &&
                        height <= pic.height() && fileIdentity(in.source, size, time) &&
                        size == in.sourceSize && time == in.sourceTime;
  VImage out = guarded("Cannot resize picture " + in.origin, [&] {
    VImage src = in.image;
    if (fromFile) {
      // JPEG decodes at 1/2, 1/4 or 1/8 scale for a fraction of the work.
      int shrink = 8;
      while (shrink > 1 && (pic.width() / shrink < width || pic.height() / shrink < height)) shrink /= 2;
      // From 4000x3000 to 800x600, shrink 8 gives 500x375, which is too small, and 4 gives
      // 1000x750, so 4 is used. The decoded copy is never smaller than the target, and
      // thumbnail_image does the rest.
      if (shrink > 1)
        src = normalize(VImage::jpegload(in.source.c_str(), VImage::option()
                                                                ->set("shrink", shrink)
                                                                ->set("fail_on", VIPS_FAIL_ON_TRUNCATED)));
    }
    return normalize(src.thumbnail_image(width, opts()));
  });
  return Picture(std::shared_ptr<const Picture::Impl>(newImpl(out, in.format, in.origin)));
}

void ImageEngine::textSize(std::string_view text, const TextStyle& style, int& width, int& height) {
  start();
  width = height = 0;
  if (text.empty()) return;
  // Uses the same rendering as drawText, so the size reported is the size of the mask that would
  // be drawn.
  VImage mask = renderText(text, style);
  width = mask.width();
  height = mask.height();
}

Picture ImageEngine::drawText(const Picture& pic, int x, int y, std::string_view text, const TextStyle& style) {
  if (pic.empty()) raise(err::InvalidProcedureCall, "No picture to draw on", "Image");
  if (text.empty()) return pic;
  VImage mask = renderText(text, style);
  const Picture::Impl& in = *pic.impl_;
  VImage out = guarded("Cannot draw text on " + in.origin, [&] {
    // A plain sheet of the text colour in the mask's size; the mask as its alpha lets the colour
    // through only where there are glyphs, with soft edges.
    VImage ink = mask.new_from_image(std::vector<double>{double(style.color.r), double(style.color.g),
                                                         double(style.color.b)});
    return composite(in.image, overlayOf(ink, mask), x, y);
  });
  return Picture(std::shared_ptr<const Picture::Impl>(newImpl(out, in.format, in.origin)));
}

Picture ImageEngine::drawImage(const Picture& pic, int x, int y, const Picture& mark, double opacity,
                               std::optional<Rgb> transparent) {
  if (pic.empty() || mark.empty()) raise(err::InvalidProcedureCall, "No picture to draw", "Image");
  opacity = std::clamp(opacity, 0.0, 1.0);
  const Picture::Impl& in = *pic.impl_;
  const VImage& m = mark.impl_->image;
  VImage out = guarded("Cannot draw " + mark.impl_->origin + " on " + in.origin, [&] {
    VImage rgb = m.bands() == 4 ? m.extract_band(0, VImage::option()->set("n", 3)) : m;
    // A mark without alpha gets a constant band of 255, so the steps below treat both kinds alike.
    VImage alpha = m.bands() == 4 ? m.extract_band(3) : rgb.extract_band(0).new_from_image(255.0);
    if (transparent) {
      // The comparison gives one result per band, and bandand joins them, so a pixel matches only
      // if red, green and blue are all equal. Near shades, as JPEG leaves around edges, stay
      // visible.
      VImage same = (rgb == std::vector<double>{double(transparent->r), double(transparent->g),
                                                double(transparent->b)})
                        .bandand();
      alpha = same.ifthenelse(0.0, alpha);
    }
    // Scales the alpha the mark already has: 200 at opacity 0.5 becomes 100. The product is
    // floating point, hence the cast back to bytes.
    alpha = (alpha * opacity).cast(VIPS_FORMAT_UCHAR);
    return composite(in.image, overlayOf(rgb, alpha), x, y);
  });
  return Picture(std::shared_ptr<const Picture::Impl>(newImpl(out, in.format, in.origin)));
}

Rgb ImageEngine::pixel(const Picture& pic, int x, int y) {
  if (pic.empty()) raise(err::InvalidProcedureCall, "No picture", "Image");
  // A point outside the picture fails in the library and arrives as an error. Alpha, if there is
  // any, is left out of the result.
  std::vector<double> p = guarded("Cannot read pixel", [&] { return pic.impl_->image.getpoint(x, y); });
  if (p.size() < 3) return {};
  return {uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2])};
}

}  // namespace qw::image
