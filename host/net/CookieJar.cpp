#include "host/net/CookieJar.h"

#include <mutex>

#include "host/net/CurlEasy.h"

namespace qw::net {

namespace {

std::mutex locks[CURL_LOCK_DATA_LAST];

void lockData(CURL*, curl_lock_data data, curl_lock_access, void*) { locks[data].lock(); }
void unlockData(CURL*, curl_lock_data data, void*) { locks[data].unlock(); }

CURLSH* share() {
  static CURLSH* sh = [] {
    CurlEasy initialiseLibrary;  // the library must be set up before a share handle
    CURLSH* s = curl_share_init();
    curl_share_setopt(s, CURLSHOPT_LOCKFUNC, lockData);
    curl_share_setopt(s, CURLSHOPT_UNLOCKFUNC, unlockData);
    curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return s;
  }();
  return sh;
}

}  // namespace

void CookieJar::attach(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_SHARE, share());
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on, reads no file
}

void CookieJar::clear() {
  CurlEasy h;
  attach(h.get());
  h.set(CURLOPT_COOKIELIST, "ALL");
}

}  // namespace qw::net
