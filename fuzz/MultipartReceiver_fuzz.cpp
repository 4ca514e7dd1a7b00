// The multipart receiver on any body. The input is one byte giving the size
// of the pieces the body is fed in (0: whole), the Content-Type parameters
// after "multipart/form-data" up to the first line break, then the body.
// The receiver needs a libmicrohttpd connection for the Content-Type: a
// daemon without a listening socket takes one end of a socket pair, and the
// page handler runs the receiver on the fuzzed body there.
//
// Checked: the same body fed whole and in pieces gives the same outcome;
// fields and file names are UTF-8; each stored file holds the bytes counted;
// the limits hold; no temporary file outlives its receiver.
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTarget.h"
#include "host/http/MultipartReceiver.h"
#include "host/text/CodePage.h"

using namespace qw;
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMaxFileBytes = 4096, kMaxFieldBytes = 2048;

struct Outcome {
  bool ok = false;
  int failure = 0;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<std::string> files;  // field, name, type and bytes of each file

  bool operator==(const Outcome&) const = default;
};

struct Job {
  fs::path tempDir;
  std::string_view body;
  size_t piece = 0;
  std::exception_ptr failed;  // a failed check, carried out of the C callback
};

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Outcome receive(MHD_Connection* c, const Job& job, size_t piece) {
  Outcome o;
  http::MultipartReceiver r(c, job.tempDir, kMaxFileBytes, kMaxFieldBytes);
  if (!r.ready()) return o;
  bool fed = true;
  for (size_t i = 0; fed && i < job.body.size(); i += piece)
    fed = r.feed(job.body.data() + i, std::min(piece, job.body.size() - i));
  o.ok = fed && r.finish();
  o.failure = r.failure();
  QW_FUZZ_CHECK(o.ok == (o.failure == 0));
  QW_FUZZ_CHECK(o.failure == 0 || o.failure == 400 || o.failure == 413);
  if (!o.ok) return o;
  uint64_t fieldBytes = 0, fileTotal = 0;
  for (const auto& [name, value] : r.fields().all()) {
    QW_FUZZ_CHECK(text::isValidUtf8(name) && text::isValidUtf8(value));
    fieldBytes += value.size();
    o.fields.emplace_back(name, value);
  }
  for (const UploadedFile& f : r.files()) {
    QW_FUZZ_CHECK(text::isValidUtf8(f.field) && text::isValidUtf8(f.fileName) && !f.fileName.empty());
    QW_FUZZ_CHECK(fs::path(f.tempPath).parent_path() == job.tempDir);
    std::string bytes = fileBytes(f.tempPath);
    QW_FUZZ_CHECK(bytes.size() == f.size);
    fileTotal += f.size;
    o.files.push_back(f.field + '\n' + f.fileName + '\n' + f.contentType + '\n' + bytes);
  }
  QW_FUZZ_CHECK(fileTotal <= kMaxFileBytes);
  // Field text decoded from code page 936 may be longer than its bytes.
  QW_FUZZ_CHECK(fieldBytes <= 3 * kMaxFieldBytes);
  return o;
}

MHD_Result onRequest(void* cls, MHD_Connection* c, const char*, const char*, const char*, const char*,
                     size_t* uploadSize, void** state) {
  auto* job = static_cast<Job*>(cls);
  if (!*state) {
    *state = job;
    return MHD_YES;
  }
  if (*uploadSize) {
    *uploadSize = 0;
    return MHD_YES;
  }
  try {
    Outcome whole = receive(c, *job, job->body.size() ? job->body.size() : 1);
    if (job->piece) QW_FUZZ_CHECK(receive(c, *job, job->piece) == whole);
    QW_FUZZ_CHECK(fs::is_empty(job->tempDir));
  } catch (...) {
    job->failed = std::current_exception();
  }
  MHD_Response* r = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
  MHD_Result q = MHD_queue_response(c, 200, r);
  MHD_destroy_response(r);
  return q;
}

struct Front {
  MHD_Daemon* daemon = nullptr;
  Job job;

  Front() {
    std::string dir = (fs::temp_directory_path() / "qwfuzz-multipart-XXXXXX").string();
    QW_FUZZ_CHECK(::mkdtemp(dir.data()) != nullptr);
    job.tempDir = dir;
    daemon = MHD_start_daemon(MHD_USE_NO_LISTEN_SOCKET, 0, nullptr, nullptr, &onRequest, &job,
                              MHD_OPTION_END);
    QW_FUZZ_CHECK(daemon != nullptr);
  }
  ~Front() {
    MHD_stop_daemon(daemon);
    fs::remove_all(job.tempDir);
  }

  void run(std::string_view params, std::string_view body, size_t piece) {
    job.body = body;
    job.piece = piece;
    job.failed = nullptr;
    int sv[2];
    QW_FUZZ_CHECK(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv) == 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* peer = reinterpret_cast<sockaddr*>(&addr);
    QW_FUZZ_CHECK(MHD_add_connection(daemon, sv[1], peer, sizeof addr) == MHD_YES);
    std::string head = "POST /Upload.asp HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Length: 0\r\n"
                       "Content-Type: multipart/form-data" + std::string(params) + "\r\n\r\n";
    QW_FUZZ_CHECK(::write(sv[0], head.data(), head.size()) == static_cast<ssize_t>(head.size()));
    ::shutdown(sv[0], SHUT_WR);
    // The daemon answers and closes its end; the job ran unless the header was refused.
    char buf[4096];
    ::fcntl(sv[0], F_SETFL, O_NONBLOCK);
    bool closed = false;
    for (int spins = 0; !closed && spins < 100000; ++spins) {
      MHD_run(daemon);
      closed = ::read(sv[0], buf, sizeof buf) == 0;
    }
    ::close(sv[0]);
    MHD_run(daemon);
    if (job.failed) std::rethrow_exception(job.failed);
    QW_FUZZ_CHECK(closed);
  }
};

}  // namespace

QW_FUZZ_TARGET(MultipartReceiver) {
  if (input.empty()) return;
  static Front front;
  size_t piece = static_cast<unsigned char>(input[0]);
  input.remove_prefix(1);
  size_t eol = input.find('\n');
  std::string_view params = input.substr(0, eol);
  if (params.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) return;
  std::string_view body = eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1);
  front.run(params, body, piece);
}
