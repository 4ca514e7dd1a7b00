#include "common/generator/PageWrites.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "cms/SiteFile.h"
#include "host/page/ScriptingContext.h"

namespace qw::common {

namespace {

// The request's item that names the run whose writes go behind it.
constexpr std::string_view kOwnerItem = "PageWrites.Owner";

}  // namespace

// What the background thread fills in: the files' marks, and the record's
// noting once the last is in place and note() has been called.
struct PageWrites::Pending {
  std::mutex mu;
  std::vector<fs::FileMark> marks;
  size_t waiting = 0;  // files handed over and not yet in place
  bool failed = false, sealed = false;
  std::function<void(const std::vector<fs::FileMark>&)> noted;

  // The file `index` is in place with `mark` (nullptr: it failed).
  void filed(size_t index, const fs::FileMark* mark) {
    std::unique_lock lock(mu);
    if (mark) marks[index] = *mark;
    else failed = true;
    --waiting;
    finishLocked(lock);
  }

  // Notes the record when everything is in place and note() asked for it.
  void finishLocked(std::unique_lock<std::mutex>& lock) {
    if (!sealed || waiting != 0) return;
    auto run = std::exchange(noted, nullptr);
    const bool ok = !failed;
    lock.unlock();
    if (run && ok) run(marks);
  }
};

void PageWrites::writeBehind(ScriptingContext& ctx, const std::string& owner) {
  ctx.items().set(kOwnerItem, Variant(owner));
}

PageWrites::PageWrites(ScriptingContext& ctx)
    : ctx_(ctx), owner_(ctx.items().get(kOwnerItem).text()), pending_(std::make_shared<Pending>()) {}

void PageWrites::write(const std::string& diskPath, std::string_view text) {
  const size_t index = written_++;
  {
    std::lock_guard lock(pending_->mu);
    pending_->marks.emplace_back();
    if (!owner_.empty()) ++pending_->waiting;
  }
  if (owner_.empty()) {
    cms::writeMappedSiteFile(diskPath, text, &pending_->marks[index]);
    return;
  }
  try {
    cms::writeMappedSiteFileBehind(diskPath, text, owner_,
                                   [pending = pending_, index](const fs::FileMark* mark) { pending->filed(index, mark); });
  } catch (...) {
    // Not handed over: nothing will say it is in place.
    std::lock_guard lock(pending_->mu);
    pending_->failed = true;
    --pending_->waiting;
    throw;
  }
}

void PageWrites::note(db::Connection& conn, const publishedpages::Inputs& in, uint64_t shown,
                      const publishedpages::PageFiles& page, bool settled) {
  auto noted = written_ == page.diskPaths.size() ? publishedpages::noting(ctx_, conn, in, shown, page, settled) : nullptr;
  std::unique_lock lock(pending_->mu);
  pending_->noted = std::move(noted);
  pending_->sealed = true;
  pending_->finishLocked(lock);
}

}  // namespace qw::common
