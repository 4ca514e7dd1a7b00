/*
 * Makes a thumbnail of a picture by driving one of four image components, picked by a code in the
 * settings row. Both public members meet in createThumb, which checks the names, maps the paths,
 * turns the sizes into numbers and writes them back, then packs them into a Job for the method of
 * the chosen component. Those methods read the Job and share no state but the owning Thumb. Their
 * success is still checked against the disk before it becomes the answer.
 */
#include "common/images/ThumbMaker.h"

#include <filesystem>

#include "common/images/Thumb.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

void refuseNegative(double value, const char* what) {
  if (value < 0)
    raise(err::InvalidProcedureCall, std::string("The thumbnail ") + what + " must not be negative: " + formatNumber(value),
          "Thumb");
}

}  // namespace

Variant ThumbMaker::CreateThumbs(Args a) {
  auto rs = t_.settings("ThumbComponent, RateTF, ThumbWidth, ThumbHeight, ThumbRate");
  const Variant& component = rs->field("ThumbComponent");
  // Leaving here keeps the caller's file names as they came, because the paths are mapped later,
  // in createThumb.
  if (component.isNull() || Thumb::wholeNumber(component, "ThumbComponent") == 0) return Variant(false);
  const Variant& rateTF = rs->field("RateTF");
  Variant width = Thumb::integer(0), height = Thumb::integer(0), rate = Thumb::integer(0);
  // A Null RateTF counts as rate mode. Just the columns of the chosen mode are converted, so
  // unusable text in the other mode's column raises nothing.
  if (!rateTF.isNull() && Thumb::wholeNumber(rateTF, "RateTF") == 0) {
    width = Variant(Thumb::wholeNumber(rs->field("ThumbWidth"), "ThumbWidth"));
    height = Variant(Thumb::wholeNumber(rs->field("ThumbHeight"), "ThumbHeight"));
  } else {
    rate = Variant(Thumb::singleNumber(rs->field("ThumbRate"), "ThumbRate"));
  }
  // component and rateTF came from this recordset, so do not use them below. createThumb reads the
  // settings row again for itself.
  rs.reset();
  return Variant(createThumb(a[0], width, height, rate, a[1]));
}

Variant ThumbMaker::CreateThumb(Args a) { return Variant(createThumb(a[0], a[1], a[2], a[3], a[4])); }

bool ThumbMaker::createThumb(Variant& fileName, Variant& width, Variant& height, Variant& rate,
                             Variant& thumbFileName) {
  // These checks run before the paths are mapped and the settings are read, so a refused name
  // leaves the arguments as they were.
  if (Thumb::blank(fileName) || !Thumb::isPicture(fileName.text()) || Thumb::blank(thumbFileName)) return false;
  // Blank sizes become 0, which Job takes as not given, before the conversions below see them.
  for (Variant* v : {&width, &rate, &height})
    if (Thumb::blank(*v)) *v = Thumb::integer(0);
  // The mapped paths go back to the caller first, so they stay written back even when a size below
  // raises.
  fileName = Variant(t_.physicalPath(fileName));
  thumbFileName = Variant(t_.physicalPath(thumbFileName));

  Job job;
  job.file = fileName.text();
  job.thumb = thumbFileName.text();
  job.width = Thumb::wholeNumber(width, "Width");
  job.height = Thumb::wholeNumber(height, "Height");
  job.rate = Thumb::singleNumber(rate, "Rate");
  width = Variant(job.width);
  height = Variant(job.height);
  rate = Variant(job.rate);
  // A negative side or rate would make a thumbnail of one pixel or of the
  // picture's own size, depending on the component: refuse it instead.
  refuseNegative(job.width, "width");
  refuseNegative(job.height, "height");
  refuseNegative(job.rate, "rate");

  Variant component = t_.settings("ThumbComponent")->field("ThumbComponent");
  if (component.isNull()) return false;
  const int code = Thumb::wholeNumber(component, "ThumbComponent");
  const bool made = Thumb::onPicture(job.file, [&] {
    switch (code) {
      case 1: return withJpeg(job);
      case 2: return withResize(job);
      case 3: return withImageGen(job);
      case 4: return withPreview(job);
      // A direct CreateThumb with code 0 in the settings ends here, after its arguments have been
      // written back.
      default: return false;
    }
  });
  // A component that answers success without a file has made no thumbnail.
  std::error_code ec;
  // With the error_code form, a file check that fails counts as no thumbnail instead of throwing.
  return made && std::filesystem::is_regular_file(job.thumb, ec);
}

bool ThumbMaker::withJpeg(const Job& job) {
  if (!t_.ready(Thumb::kJpeg, "Persits.Jpeg组件已过期，请选择其他组件或关闭缩略图功能。")) return false;
  Variant jpeg = Thumb::create(Thumb::kJpeg);
  call(jpeg, "Open", job.file);
  const double w = get(jpeg, "OriginalWidth").dbl(), h = get(jpeg, "OriginalHeight").dbl();
  // Computed sides go over unrounded: the component takes whole pixels.
  if (job.fixed()) {
    // A side of 0 passes applies for a picture with positive sides, so just the given sides
    // decide: 200 by 0 applies to 800 x 600, 200 by 200 does not apply to 150 x 100.
    if (job.applies(w, h)) {
      if (job.width == 0) {
        // Height 150 on 800 x 600 gives 150 * 800 / 600 = 200. w is a double, so no integer
        // division cuts the result.
        put(jpeg, "Width", job.height * w / h);
        put(jpeg, "Height", Variant(job.height));
      } else if (job.height == 0) {
        put(jpeg, "Width", Variant(job.width));
        put(jpeg, "Height", job.width * h / w);
      } else {
        put(jpeg, "Width", Variant(job.width));
        put(jpeg, "Height", Variant(job.height));
      }
    }
  } else if (job.rate != 0) {
    // The float is widened before multiplying, so 0.7 times 3000 goes over as 2099.99996 and not
    // as 2100.
    put(jpeg, "Width", double(job.rate) * w);
    put(jpeg, "Height", double(job.rate) * h);
  }
  call(jpeg, "Save", job.thumb);
  return true;
}

bool ThumbMaker::withResize(const Job& job) {
  if (!t_.ready(Thumb::kResize, "wsImage.Resize组件已过期，请选择其他组件或关闭缩略图功能。")) return false;
  // The png check follows ready, so an expired component shows its message for a png as well.
  if (Thumb::extension(job.file) == "png") return false;
  Variant resize = Thumb::create(Thumb::kResize);
  call(resize, "LoadSoucePic", job.file);
  // OutputSpic's mode: 0 exact, 1 width, 2 height, 3 a factor; (1, 1, 3)
  // keeps the picture's size.
  Variant first = Thumb::integer(1), second = Thumb::integer(1), mode = Thumb::integer(3);
  if (job.fixed()) {
    Variant w, h;
    // The component hands the size back through these two arguments, so they must be variables.
    call(resize, "GetSourceInfo", w, h);
    if (job.applies(w.dbl(), h.dbl())) {
      if (job.width == 0) first = Thumb::integer(0), second = Variant(job.height), mode = Thumb::integer(2);
      else if (job.height == 0) first = Variant(job.width), second = Thumb::integer(0), mode = Thumb::integer(1);
      else first = Variant(job.width), second = Variant(job.height), mode = Thumb::integer(0);
    }
  } else if (job.rate != 0) {
    first = second = Variant(job.rate);
  }
  call(resize, "OutputSpic", job.thumb, first, second, mode);
  return true;
}

bool ThumbMaker::withImageGen(const Job& job) {
  if (!t_.ready(Thumb::kImageGen, "SoftArtisans.ImageGen组件已过期，请选择其他组件或关闭缩略图功能。")) return false;
  Variant gen = Thumb::create(Thumb::kImageGen);
  call(gen, "LoadImage", job.file);
  const double w = get(gen, "Width").dbl(), h = get(gen, "Height").dbl();
  if (job.fixed()) {
    if (job.applies(w, h)) {
      // Only with a height does the component keep the proportions itself.
      if (job.width == 0) call(gen, "CreateThumb", Variant(), Variant(job.height), Thumb::integer(0), Variant(true));
      else if (job.height == 0) call(gen, "CreateThumb", Variant(job.width), job.width * h / w, Thumb::integer(0), Variant(false));
      else call(gen, "CreateThumb", Variant(job.width), Variant(job.height), Thumb::integer(0), Variant(false));
    }
  } else if (job.rate != 0) {
    // Whole sides, a half to the even neighbour (CLng).
    call(gen, "CreateThumb", Variant::lng(Variant(double(job.rate) * w).lng()),
         Variant::lng(Variant(double(job.rate) * h).lng()), Thumb::integer(0), Variant(false));
  }
  // The format passed on is the one the component itself reports once the picture is loaded.
  call(gen, "SaveImage", Thumb::integer(0), get(gen, "ImageFormat"), job.thumb);
  return true;
}

bool ThumbMaker::withPreview(const Job& job) {
  // This component is not asked whether it is ready.
  if (!t_.installed(Thumb::kPreview)) return false;
  Variant preview = Thumb::create(Thumb::kPreview);
  put(preview, "SetImageFile", job.file);
  if (job.fixed()) {
    put(preview, "SetPreviewImageSize", Variant(job.width));  // a height alone is not handed over
  } else if (job.rate != 0) {
    // The rate scales the size the component reports after it got the picture: 120 at rate 0.5
    // becomes 60.
    put(preview, "SetPreviewImageSize", mul(get(preview, "SetPreviewImageSize"), Variant(job.rate)));
  }
  put(preview, "SetSavePreviewImagePath", job.thumb);
  // Reading DoImageProcess starts the work, so the properties must be set before it. An answer
  // other than False counts as success here, and createThumb still looks for the file.
  return !equals(get(preview, "DoImageProcess"), Variant(false));
}

}  // namespace qw::common
