// Response: the answer a page writes.
//
// Text is written as UTF-8 and encoded to the response's Charset (code page
// 936 for the default "gb2312") when it leaves; BinaryWrite bytes leave as
// they are. The answer is buffered until the page flushes or ends (Buffer
// false sends each write at once). Once the first part has left, headers
// and status are fixed and changing them raises. End stops the page by
// throwing qw::ResponseEnded; Redirect answers 302 with a Location and
// ends. Writes after the end are ignored. Header names and values lose any
// CR/LF, so no value can start a header of its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/page/ResponseSink.h"

namespace qw {

class Response : public Dispatch {
 public:
  using HeaderList = std::vector<std::pair<std::string, std::string>>;

  Response() = default;
  const MemberTable& members() const override;
  std::string_view className() const override { return "Response"; }

  void Write(std::string_view utf8);
  void Write(const std::string& utf8) { Write(std::string_view(utf8)); }
  void Write(const char* utf8) { Write(std::string_view(utf8)); }
  void Write(const Variant& v);
  void BinaryWrite(std::string_view bytes);
  void Clear();
  void Flush();
  [[noreturn]] void End();
  [[noreturn]] void Redirect(std::string_view url);
  void AddHeader(std::string_view name, std::string_view value);
  bool IsClientConnected() const;
  // Writes a line about this request to the server log (AppendToLog): a
  // cause a page keeps from the visitor. Control characters are dropped.
  void AppendToLog(std::string_view text);

  bool buffer() const { return buffer_; }
  void setBuffer(bool on);
  int expires() const { return expiresMinutes_; }
  void setExpires(int minutes);
  void setExpiresAbsolute(double dateSerial);
  const std::string& cacheControl() const { return cacheControl_; }
  void setCacheControl(std::string_view v);
  const std::string& contentType() const { return contentType_; }
  void setContentType(std::string_view v);
  const std::string& charset() const { return charset_; }
  void setCharset(std::string_view v);
  const std::string& status() const { return status_; }
  // "404 Not Found", or a bare code.
  void setStatus(std::string_view v);
  int statusCode() const;

  // Host side.
  void setSink(ResponseSink* sink) { sink_ = sink; }
  bool ended() const { return ended_; }
  void markEnded() { ended_ = true; }
  bool headersSent() const { return headersSent_; }
  // The headers as they would leave now (Content-Type, Cache-Control,
  // Expires, then those added by the page).
  HeaderList headers() const;
  // Sends what is left as the final part; later calls do nothing.
  void finish();
  // Encodes UTF-8 text to this response's charset.
  std::string encodeText(std::string_view utf8) const;
  // Without a sink the parts collect here (tests that need no harness).
  const std::string& sentBytes() const { return sent_; }

 private:
  void requireHeadersOpen() const;
  void encodePending();
  void deliver(bool final);

  Variant MWrite(Args a);
  Variant MBinaryWrite(Args a);
  Variant MClear(Args a);
  Variant MFlush(Args a);
  Variant MEnd(Args a);
  Variant MRedirect(Args a);
  Variant MAddHeader(Args a);
  Variant MAppendToLog(Args a);
  Variant MIsClientConnected(Args a);
  Variant GetBuffer(Args a);
  Variant PutBuffer(Args a);
  Variant GetExpires(Args a);
  Variant PutExpires(Args a);
  Variant GetExpiresAbsolute(Args a);
  Variant PutExpiresAbsolute(Args a);
  Variant GetCacheControl(Args a);
  Variant PutCacheControl(Args a);
  Variant GetContentType(Args a);
  Variant PutContentType(Args a);
  Variant GetCharset(Args a);
  Variant PutCharset(Args a);
  Variant GetStatus(Args a);
  Variant PutStatus(Args a);

  ResponseSink* sink_ = nullptr;
  std::string pendingText_;  // UTF-8 not yet encoded
  std::string bytes_;        // encoded, not yet sent
  std::string sent_;
  HeaderList added_;
  std::string status_ = "200 OK";
  std::string contentType_ = "text/html";
  std::string charset_ = "gb2312";
  std::string cacheControl_ = "private";
  std::string expiresHeader_;
  Variant expiresAbsolute_;
  int expiresMinutes_ = 0;
  bool charsetSet_ = false;
  bool buffer_ = true;
  bool ended_ = false;
  bool finished_ = false;
  bool headersSent_ = false;
};

}  // namespace qw
