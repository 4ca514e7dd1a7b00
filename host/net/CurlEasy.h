// CurlEasy: one libcurl transfer handle for the host's network components.
//
// Internal to the host library (net and mail include it from .cpp files
// only). The library is initialised once per process before the first
// handle. The handle owns the header and recipient lists given to it, and
// an error buffer that perform() fills. Signals are never used for
// timeouts, so handles are safe on worker threads.
#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace qw::net {

class CurlEasy {
 public:
  CurlEasy();  // raises qw::Error when libcurl cannot give a handle
  ~CurlEasy();
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;

  CURL* get() const { return h_; }
  template <class T>
  void set(CURLoption option, T value) {
    curl_easy_setopt(h_, option, value);
  }
  // A list the handle keeps alive until it is destroyed.
  curl_slist* list(const std::vector<std::string>& items);
  CURLcode perform();
  // The most precise description of the last failure.
  std::string errorText(CURLcode rc) const;

 private:
  CURL* h_;
  char errbuf_[CURL_ERROR_SIZE];
  std::vector<curl_slist*> lists_;
};

}  // namespace qw::net
