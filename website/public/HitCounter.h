// HitCounter: the hit-counter scripts generated pages load, one page per
// channel: "Common/GetArticleHits.asp" (ArticleID), "GetPictureHits.asp"
// (PictureID) and "GetDownHits.asp" (DownID), with GetFlag and Action.
//
// "Action=Count" counts one view of the live item in one UPDATE statement,
// so concurrent views are never lost: Hits, and for pictures and downloads
// the day, week (from Monday) and month counters, each of which starts again
// at 1 when LastHitsTime lies in an earlier period; LastHitsTime becomes
// now. Every channel's content page asks for the count.
//
// The answer is a script that writes one count: GetFlag 0 (or none) the
// total, 1 today, 2 this week, 3 this month, any other value 0; articles
// have the total only. A counter last counted in an earlier period reads 0.
// An unknown, unapproved or deleted item, or a closed channel, writes 0 and
// changes nothing. The script is never cached (no-store). Public: no
// login, no Session.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "host/page/Page.h"

namespace qw::site {

class HitCounter : public Page {
 public:
  explicit HitCounter(int channel);
  std::string_view className() const override { return className_; }

  // The start of the day, week (Monday) and month of `now`, date serials.
  struct Periods {
    double day, week, month;
  };
  static Periods periodsOf(double now);

 protected:
  void render() override;

 private:
  long long count(const std::string& key, bool counting, const std::string& flag);

  const cms::Channel& channel_;
  std::string className_;
};

template <int Channel>
class HitCounterOf : public HitCounter {
 public:
  HitCounterOf() : HitCounter(Channel) {}
};

}  // namespace qw::site
