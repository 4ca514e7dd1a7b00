/*
 * Takes a multipart body apart chunk by chunk: feed() pushes bytes into libmicrohttpd's post
 * processor, which calls back through iterate() into onPart(). There a change of part closes the
 * previous one and opens the next, file bytes go straight to a temporary file, and field bytes
 * gather in memory until the part ends. The first failure is kept in failure_ and stops all later
 * work. finish() must follow the last feed(), since it closes the last part.
 */
#include "host/http/MultipartReceiver.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "host/text/CodePage.h"

namespace qw::http {

namespace {

MHD_Result iterate(void* cls, MHD_ValueKind, const char* key, const char* filename,
                   const char* contentType, const char*, const char* data, uint64_t off, size_t size) {
  auto* self = static_cast<MultipartReceiver*>(cls);
  return self->onPart(key, filename, contentType, data, off, size) ? MHD_YES : MHD_NO;
}

}  // namespace

MultipartReceiver::MultipartReceiver(MHD_Connection* c, std::filesystem::path tempDir, uint64_t maxFileBytes,
                                     uint64_t maxFieldBytes)
    : tempDir_(std::move(tempDir)), maxFileBytes_(maxFileBytes), maxFieldBytes_(maxFieldBytes) {
  pp_ = MHD_create_post_processor(c, 64 * 1024, &iterate, this);
}

MultipartReceiver::~MultipartReceiver() {
  if (pp_) MHD_destroy_post_processor(pp_);
  if (fd_ >= 0) ::close(fd_);
  for (const auto& f : tempFiles_) ::unlink(f.c_str());
}

bool MultipartReceiver::fail(int status) {
  // The first status wins: when onPart() fails with 413 and feed() then calls fail(400), the
  // answer stays 413.
  if (!failure_) failure_ = status;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  return false;
}

bool MultipartReceiver::feed(const char* data, size_t size) {
  if (failure_ || !pp_) return false;
  if (MHD_post_process(pp_, data, size) != MHD_YES) return fail(400);
  return !failure_;
}

bool MultipartReceiver::finish() {
  if (finished_) return !failure_;
  finished_ = true;
  if (!pp_) return fail(400);
  MHD_Result r = MHD_destroy_post_processor(pp_);
  pp_ = nullptr;
  if (failure_) return false;
  if (r != MHD_YES) return fail(400);
  // No later part follows to close the last one, so it is closed here, and only after the failure
  // checks.
  endPart();
  return !failure_;
}

bool MultipartReceiver::startPart(const char* key, const char* filename, const char* contentType) {
  endPart();
  inPart_ = true;
  partKey_ = key ? key : "";
  partIsFile_ = filename != nullptr;
  partFile_ = filename ? filename : "";
  partValue_.clear();
  partBytes_ = 0;
  if (partIsFile_ && !partFile_.empty()) {
    std::string pattern = (tempDir_ / "upload-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    fd_ = ::mkstemp(buf.data());
    if (fd_ < 0) return fail(500);
    // Recorded before the file name is decoded, so the destructor removes the file even when a bad
    // name ends the body with 400.
    tempFiles_.emplace_back(buf.data());
    UploadedFile f;
    f.field = text::fromCp936(partKey_);
    if (!text::fromCp936(partFile_, f.fileName)) return fail(400);
    f.contentType = contentType ? contentType : "";
    f.tempPath = tempFiles_.back();
    files_.push_back(std::move(f));
  }
  return true;
}

void MultipartReceiver::endPart() {
  if (!inPart_) return;
  inPart_ = false;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (partIsFile_) {
    // The entry startPart() pushed for this part is still the last one; its size is known only
    // now.
    if (!partFile_.empty()) files_.back().size = partBytes_;
    return;
  }
  // A text field reads as a urlencoded one does: a byte sequence that names
  // no character becomes U+FFFD rather than cost the whole form.
  fields_.add(text::fromCp936(partKey_), text::fromCp936(partValue_));
}

int MultipartReceiver::onPart(const char* key, const char* filename, const char* contentType, const char* data,
                              uint64_t off, size_t size) {
  if (failure_) return 0;
  bool samePart = inPart_ && partKey_ == (key ? key : "") && partIsFile_ == (filename != nullptr) &&
                  partFile_ == (filename ? filename : "");
  // Offset 0 alone does not prove a new part. With two fields named "a" holding "1" and "2", the
  // second call has the same key, but partBytes_ is already 1, so a new part starts.
  if (off == 0 && (!samePart || partBytes_ > 0)) {
    if (!startPart(key, filename, contentType)) return 0;
  }
  if (partIsFile_) {
    // The total runs over all file parts and is checked before writing: with a limit of 100, a
    // second file of 60 bytes after a first of 60 fails with 413.
    fileBytes_ += size;
    if (fileBytes_ > maxFileBytes_) return fail(413);
    if (fd_ >= 0) {
      size_t done = 0;
      // write() may take fewer bytes than asked, so the rest is offered again.
      while (done < size) {
        ssize_t n = ::write(fd_, data + done, size - done);
        if (n <= 0) return fail(500);
        done += static_cast<size_t>(n);
      }
    }
  } else {
    fieldBytes_ += size;
    if (fieldBytes_ > maxFieldBytes_) return fail(413);
    partValue_.append(data, size);
  }
  partBytes_ += size;
  return 1;
}

}  // namespace qw::http
