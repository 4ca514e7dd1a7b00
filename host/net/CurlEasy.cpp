/*
 * Wraps one libcurl handle: the constructor prepares it, callers set options and lists, perform()
 * runs the transfer and errorText() explains the result.
 */
#include "host/net/CurlEasy.h"

#include <mutex>

#include "host/core/Error.h"

namespace qw::net {

CurlEasy::CurlEasy() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  h_ = curl_easy_init();
  if (!h_) raise(err::OutOfMemory, "The network library could not start a transfer");
  errbuf_[0] = '\0';
  set(CURLOPT_ERRORBUFFER, errbuf_);
  set(CURLOPT_NOSIGNAL, 1L);
}

CurlEasy::~CurlEasy() {
  // The handle goes first, because its options may still point at the lists.
  curl_easy_cleanup(h_);
  for (auto* l : lists_) curl_slist_free_all(l);
}

curl_slist* CurlEasy::list(const std::vector<std::string>& items) {
  curl_slist* l = nullptr;
  for (const auto& s : items) l = curl_slist_append(l, s.c_str());
  lists_.push_back(l);
  return l;
}

CURLcode CurlEasy::perform() {
  // Cleared so that errorText() cannot report the message of an earlier transfer.
  errbuf_[0] = '\0';
  return curl_easy_perform(h_);
}

std::string CurlEasy::errorText(CURLcode rc) const {
  return errbuf_[0] ? std::string(errbuf_) : std::string(curl_easy_strerror(rc));
}

}  // namespace qw::net
