// The process cache's own rules: an entry serves only its stamp, the
// table stays under its budget dropping the least recently used, and
// concurrent requests may find and store at once.
#include "host/db/StampedCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace qw::db {
namespace {

std::shared_ptr<const void> text(const std::string& s) { return std::make_shared<const std::string>(s); }
std::string textOf(const std::shared_ptr<const void>& v) {
  return v ? *std::static_pointer_cast<const std::string>(v) : "(miss)";
}

TEST(StampedCache, AnEntryServesOnlyTheStampItWasBuiltUnder) {
  StampedCache cache;
  cache.store("k", 7, text("seven"), 5);
  EXPECT_EQ(textOf(cache.find("k", 7)), "seven");
  EXPECT_EQ(textOf(cache.find("k", 8)), "(miss)");
  EXPECT_EQ(textOf(cache.find("k", 7)), "(miss)") << "an entry seen under a newer stamp is gone";
  cache.store("k", 8, text("eight"), 5);
  cache.store("k", 9, text("nine"), 5);
  EXPECT_EQ(cache.entries(), 1u) << "a key holds one entry";
  EXPECT_EQ(textOf(cache.find("k", 9)), "nine");
}

TEST(StampedCache, StaysUnderItsBudgetDroppingTheLeastRecentlyUsed) {
  StampedCache cache(4 * (100 + 64 + 2));  // four entries of 100 bytes with keys of two characters
  for (int i = 0; i < 4; ++i) cache.store("k" + std::to_string(i), 1, text(std::to_string(i)), 100);
  EXPECT_EQ(textOf(cache.find("k0", 1)), "0");  // k0 becomes the most recent
  cache.store("k4", 1, text("4"), 100);
  EXPECT_EQ(cache.entries(), 4u);
  EXPECT_EQ(textOf(cache.find("k1", 1)), "(miss)") << "the least recently used went";
  for (const char* kept : {"k0", "k2", "k3", "k4"}) EXPECT_NE(textOf(cache.find(kept, 1)), "(miss)") << kept;
  cache.store("big", 1, text("x"), 10000);
  EXPECT_EQ(textOf(cache.find("big", 1)), "(miss)") << "larger than the budget: not kept";
  EXPECT_LE(cache.bytes(), 4u * 166);
}

TEST(StampedCache, ConcurrentRequestsFindAndStore) {
  StampedCache cache(64 * 1024);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&cache, t] {
      for (int i = 0; i < 20000; ++i) {
        const std::string key = "k" + std::to_string(i % 97);
        const uint64_t stamp = static_cast<uint64_t>(i / 500 + t % 2);
        auto hit = cache.find(key, stamp);
        if (hit) EXPECT_EQ(*std::static_pointer_cast<const std::string>(hit), key + "@" + std::to_string(stamp));
        else cache.store(key, stamp, text(key + "@" + std::to_string(stamp)), 900);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_LE(cache.bytes(), 64u * 1024);
}

}  // namespace
}  // namespace qw::db
