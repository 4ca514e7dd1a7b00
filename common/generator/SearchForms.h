// SearchForms: the search forms of the site-wide labels {$GetSearch},
// {$GetShortSearch}, {$GetArticleSearch}, {$GetPhotoSearch} and
// {$GetDownLoadSearch}: fixed markup that sends the visitor's query with GET
// to "Search.asp" at the site address; the channel forms also list the
// channel's folders. Every line ends with CR LF. Nothing is remembered
// between calls. A part of Refresh, built per call.
#pragma once

#include <string>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class Refresh;

class SearchForms {
 public:
  explicit SearchForms(Refresh& r) : r_(r) {}

  std::string siteSearch();
  std::string shortSearch();
  // The search form of channel 1, 2 or 3.
  std::string channelSearch(int channel);

  Variant GetSearch(Args a);
  Variant GetShortSearch(Args a);
  Variant GetArticleSearch(Args a);
  Variant GetPhotoSearch(Args a);
  Variant GetDownLoadSearch(Args a);

 private:
  std::string siteForm(bool channels);

  Refresh& r_;
};

}  // namespace qw::common
