// ThumbMaker: the thumbnail members of Thumb, built per call on the
// component (a part class; see Thumb.h for the rules of paths, pictures
// and failures).
//
// CreateThumbs(FileName, ThumbFileName) takes the size or rate of the
// settings row; CreateThumb(FileName, Width, Height, Rate, ThumbFileName)
// the caller's, with the component of the settings row. Both answer True
// only when the component made the thumbnail and the file is there.
// Written back: both file names as disk paths; Width and Height as whole
// numbers and Rate as a single-precision number (0 when they came empty).
//
// Sizes: a rate (not 0) wins over Width and Height; a fixed size applies
// only when every given side is smaller than the picture's; a side not
// given follows the picture's proportions. Negative sides or rates are
// refused with an error before any component is asked.
#pragma once

#include <string>

#include "host/com/Dispatch.h"

namespace qw::common {

class Thumb;

class ThumbMaker {
 public:
  explicit ThumbMaker(Thumb& owner) : t_(owner) {}

  Variant CreateThumbs(Args a);
  Variant CreateThumb(Args a);

  // The native form of CreateThumb; the arguments are written back.
  bool createThumb(Variant& fileName, Variant& width, Variant& height, Variant& rate, Variant& thumbFileName);

 private:
  struct Job {
    std::string file, thumb;  // disk paths
    int16_t width = 0, height = 0;
    float rate = 0;
    bool fixed() const { return rate == 0 && (width != 0 || height != 0); }
    // Whether a fixed size applies to a picture of w x h.
    bool applies(double w, double h) const { return width < w && height < h; }
  };

  bool withJpeg(const Job& job);
  bool withResize(const Job& job);
  bool withImageGen(const Job& job);
  bool withPreview(const Job& job);

  Thumb& t_;
};

}  // namespace qw::common
