// MultipartReceiver: a multipart/form-data body taken apart as it arrives
// (libmicrohttpd's post processor), file parts streamed to temporary files.
//
// Plain fields are decoded from code page 936; files go to "upload-*"
// files in the temporary folder, named by us, never by the client. Limits:
// the file bytes and the plain-field bytes each have a ceiling; crossing one
// fails the body with 413, a malformed or unterminated body fails with 400.
// Every temporary file made is removed when the receiver is destroyed,
// whatever happened: the request's end is the files' end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/page/FieldList.h"
#include "host/page/RequestData.h"

struct MHD_Connection;
struct MHD_PostProcessor;

namespace qw::http {

class MultipartReceiver {
 public:
  MultipartReceiver(MHD_Connection* c, std::filesystem::path tempDir, uint64_t maxFileBytes,
                    uint64_t maxFieldBytes);
  ~MultipartReceiver();
  MultipartReceiver(const MultipartReceiver&) = delete;
  MultipartReceiver& operator=(const MultipartReceiver&) = delete;

  // False when the content type carries no usable boundary.
  bool ready() const { return pp_ != nullptr; }
  bool feed(const char* data, size_t size);
  // Ends the body; false when it was malformed or unterminated.
  bool finish();
  // 413 or 400 once feed() or finish() failed.
  int failure() const { return failure_; }

  FieldList& fields() { return fields_; }
  const std::vector<UploadedFile>& files() const { return files_; }

  // The post processor's callback.
  int onPart(const char* key, const char* filename, const char* contentType, const char* data,
             uint64_t off, size_t size);

 private:
  bool startPart(const char* key, const char* filename, const char* contentType);
  void endPart();
  bool fail(int status);

  MHD_PostProcessor* pp_ = nullptr;
  std::filesystem::path tempDir_;
  uint64_t maxFileBytes_, maxFieldBytes_;
  uint64_t fileBytes_ = 0, fieldBytes_ = 0;
  int failure_ = 0;
  bool finished_ = false;

  // The part being received.
  bool inPart_ = false;
  bool partIsFile_ = false;
  std::string partKey_, partFile_;
  std::string partValue_;
  uint64_t partBytes_ = 0;
  int fd_ = -1;

  FieldList fields_;
  std::vector<UploadedFile> files_;
  std::vector<std::string> tempFiles_;
};

}  // namespace qw::http
