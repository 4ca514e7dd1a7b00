/*
 * Plays a mail server on the loopback address and keeps what clients send it. One thread accepts
 * connections and gives each a thread of its own, where serve() reads commands line by line,
 * answers them and builds up a message that is stored once its DATA is complete. A test sets
 * refusals and reads results from its own thread, so the settings, the stored messages and the
 * command log are shared under mu_, while a Session belongs to one connection and needs no lock.
 * Settings are looked up when a command arrives, so make them before the client sends.
 */
#include "tests/support/SmtpSink.h"

#include <strings.h>

#include <cctype>

namespace qw::test {

namespace {

// SMTP verbs and header names ignore case. The size is checked first, since a string_view need not
// end in a null and the comparison could read past it.
bool istarts(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && strncasecmp(s.data(), prefix.data(), prefix.size()) == 0;
}

// Each character adds six bits, and a byte is taken out once eight are there. For "YWI=", two
// characters give 12 bits, so 'a' comes out and 4 stay; the third makes 10, so 'b' comes out.
// Padding and other foreign characters are skipped.
std::string decodeBase64(std::string_view in) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    int v = val(c);
    if (v < 0) continue;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

// "<a@b>" or "FROM:<a@b> SIZE=10" -> "a@b".
std::string angleAddress(std::string_view s) {
  // The search for '>' starts at '<', so an earlier '>' is not taken for the end. "<>" gives an
  // empty address; text without brackets comes back unchanged.
  size_t lt = s.find('<');
  size_t gt = s.find('>', lt == std::string_view::npos ? 0 : lt);
  if (lt == std::string_view::npos || gt == std::string_view::npos) return std::string(s);
  return std::string(s.substr(lt + 1, gt - lt - 1));
}

}  // namespace

// Looks only above the first empty line, so body text cannot match, and returns the first header
// of that name. Folded lines are joined without their line breaks: "Subject: a" followed by " b"
// gives "a b".
std::string SmtpMessage::header(std::string_view name) const {
  std::string_view d = data;
  size_t pos = 0;
  while (pos < d.size()) {
    size_t eol = d.find("\r\n", pos);
    if (eol == std::string_view::npos) eol = d.size();
    std::string_view line = d.substr(pos, eol - pos);
    if (line.empty()) break;
    pos = eol + 2;
    // The colon must follow the name directly, so "To" does not match "Topic: x".
    if (line.size() > name.size() && line[name.size()] == ':' && istarts(line, name)) {
      std::string value(line.substr(name.size() + 1));
      // Continuation lines start with white space.
      while (pos < d.size() && (d[pos] == ' ' || d[pos] == '\t')) {
        size_t next = d.find("\r\n", pos);
        if (next == std::string_view::npos) next = d.size();
        value += d.substr(pos, next - pos);
        pos = next + 2;
      }
      size_t b = value.find_first_not_of(" \t");
      return b == std::string::npos ? "" : value.substr(b);
    }
  }
  return "";
}

std::string SmtpMessage::body() const {
  size_t p = data.find("\r\n\r\n");
  return p == std::string::npos ? "" : data.substr(p + 4);
}

struct SmtpSink::Session {
  int fd;
  LoopbackListener& io;
  std::string buffer;
  SmtpMessage msg;

  // Bytes after the line end stay in the buffer for the next call, so several commands in one
  // read, or one line over several reads, both work. False means the connection ended; an
  // unfinished line is dropped.
  bool readLine(std::string& line) {
    size_t eol;
    char buf[4096];
    while ((eol = buffer.find("\r\n")) == std::string::npos) {
      size_t n = io.read(fd, buf, sizeof buf);
      if (n == 0) return false;
      buffer.append(buf, n);
    }
    line = buffer.substr(0, eol);
    buffer.erase(0, eol + 2);
    return true;
  }
  void reply(std::string_view text) { io.writeAll(fd, std::string(text) + "\r\n"); }
  // The HELO name and login results stay, as they belong to the connection and apply to its next
  // message too.
  void resetEnvelope() {
    msg.from.clear();
    msg.recipients.clear();
    msg.data.clear();
  }
};

// The thread uses other members at once, so those must be declared before acceptThread_ and
// thereby be constructed first.
SmtpSink::SmtpSink() : acceptThread_([this] { acceptLoop(); }) {}

SmtpSink::~SmtpSink() {
  // Stopping the listener ends acceptLoop(). That thread must be joined before the loop below,
  // because it adds to connections_ without a lock.
  listener_.stop();
  acceptThread_.join();
  for (auto& t : connections_) t.join();
}

std::string SmtpSink::address() const { return "127.0.0.1:" + std::to_string(port()); }

void SmtpSink::expectPassword(std::string password) {
  std::lock_guard lock(mu_);
  expectedPassword_ = std::move(password);
  hasExpectedPassword_ = true;
}

void SmtpSink::rejectRecipient(std::string address, int code) {
  std::lock_guard lock(mu_);
  rejectedRecipients_.emplace_back(std::move(address), code);
}

void SmtpSink::rejectSender(int code) {
  std::lock_guard lock(mu_);
  rejectSenderCode_ = code;
}

void SmtpSink::setAuthMechanisms(std::string mechanisms) {
  std::lock_guard lock(mu_);
  mechanisms_ = std::move(mechanisms);
}

std::vector<SmtpMessage> SmtpSink::messages() const {
  std::lock_guard lock(mu_);
  return messages_;
}

std::vector<std::string> SmtpSink::commands() const {
  std::lock_guard lock(mu_);
  return commands_;
}

void SmtpSink::record(std::string line) {
  std::lock_guard lock(mu_);
  commands_.push_back(std::move(line));
}

void SmtpSink::acceptLoop() {
  for (;;) {
    int fd = listener_.accept();
    if (fd < 0) return;
    connections_.emplace_back([this, fd] {
      serve(fd);
      LoopbackListener::closeConnection(fd);
    });
  }
}

// False means the connection ended during the exchange and serve() must give up; a refused login
// returns true, so the client may try again.
bool SmtpSink::handleAuth(Session& s, std::string_view args) {
  size_t sp = args.find(' ');
  std::string mech(args.substr(0, sp));
  for (auto& c : mech) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string initial = sp == std::string_view::npos ? "" : std::string(args.substr(sp + 1));
  std::string user, password;
  if (mech == "PLAIN") {
    if (initial.empty()) {
      s.reply("334 ");
      if (!s.readLine(initial)) return false;
      record("***");
    }
    // For \0u1\0pw the zero bytes are at 0 and 3, so the user is the two characters from 1 and the
    // password starts at 4.
    std::string plain = decodeBase64(initial);  // authzid \0 user \0 password
    size_t a = plain.find('\0');
    size_t b = a == std::string::npos ? a : plain.find('\0', a + 1);
    if (b == std::string::npos) {
      s.reply("501 malformed PLAIN response");
      return true;
    }
    user = plain.substr(a + 1, b - a - 1);
    password = plain.substr(b + 1);
  } else if (mech == "LOGIN") {
    std::string line;
    // A client may send the user name along with AUTH LOGIN; the first prompt is then left out.
    if (initial.empty()) {
      s.reply("334 VXNlcm5hbWU6");
      if (!s.readLine(line)) return false;
      record("***");
      initial = line;
    }
    user = decodeBase64(initial);
    s.reply("334 UGFzc3dvcmQ6");
    if (!s.readLine(line)) return false;
    record("***");
    password = decodeBase64(line);
  } else {
    s.reply("504 mechanism not supported");
    return true;
  }
  // With no expected password set, every login is accepted but passwordMatched stays false; with
  // one set, a different password is refused.
  bool matched, refuse;
  {
    std::lock_guard lock(mu_);
    matched = hasExpectedPassword_ && password == expectedPassword_;
    refuse = hasExpectedPassword_ && !matched;
  }
  if (refuse) {
    s.reply("535 authentication failed");
    return true;
  }
  s.msg.authMechanism = mech;
  s.msg.authUser = user;
  s.msg.passwordMatched = matched;
  s.reply("235 authenticated");
  return true;
}

void SmtpSink::serve(int fd) {
  Session s{fd, listener_, {}, {}};
  s.reply("220 127.0.0.1 sink ready");
  std::string line;
  while (s.readLine(line)) {
    std::string_view cmd = line;
    // AUTH initial responses carry credentials: log the verb only.
    if (istarts(cmd, "AUTH ")) {
      // The search starts behind "AUTH ", so "AUTH PLAIN abc" is logged as "AUTH PLAIN ***", and a
      // bare "AUTH LOGIN" as it is.
      size_t sp = cmd.find(' ', 5);
      record(sp == std::string_view::npos ? line : std::string(cmd.substr(0, sp)) + " ***");
    } else {
      record(line);
    }
    if (istarts(cmd, "EHLO") || istarts(cmd, "HELO")) {
      s.msg.helo = cmd.size() > 5 ? std::string(cmd.substr(5)) : "";
      std::string mechs;
      {
        std::lock_guard lock(mu_);
        mechs = mechanisms_;
      }
      if (istarts(cmd, "HELO") || mechs.empty()) {
        s.reply("250 127.0.0.1");
      } else {
        // A hyphen after the code announces further lines and a space marks the last, so the final
        // line must keep its space or the client goes on waiting.
        s.reply("250-127.0.0.1");
        s.reply("250-AUTH " + mechs);
        s.reply("250 8BITMIME");
      }
    } else if (istarts(cmd, "AUTH ")) {
      if (!handleAuth(s, cmd.substr(5))) return;
    } else if (istarts(cmd, "MAIL FROM:")) {
      int code;
      {
        std::lock_guard lock(mu_);
        code = rejectSenderCode_;
      }
      if (code) {
        s.reply(std::to_string(code) + " sender refused");
        continue;
      }
      // Clearing first keeps recipients of an abandoned message out of this one.
      s.resetEnvelope();
      s.msg.from = angleAddress(cmd.substr(10));
      s.reply("250 OK");
    } else if (istarts(cmd, "RCPT TO:")) {
      std::string addr = angleAddress(cmd.substr(8));
      int code = 0;
      {
        // The last matching entry wins, and an empty address matches every recipient. An entry
        // ("", 550) followed by ("a@b", 0) refuses everyone except a@b.
        std::lock_guard lock(mu_);
        for (const auto& [a, c] : rejectedRecipients_)
          if (a.empty() || strcasecmp(a.c_str(), addr.c_str()) == 0) code = c;
      }
      if (code) {
        s.reply(std::to_string(code) + " mailbox unavailable");
        continue;
      }
      s.msg.recipients.push_back(addr);
      s.reply("250 OK");
    } else if (istarts(cmd, "DATA")) {
      if (s.msg.recipients.empty()) {
        s.reply("554 no valid recipients");
        continue;
      }
      s.reply("354 end with <CRLF>.<CRLF>");
      std::string data;
      for (;;) {
        // A connection lost here leaves without storing, so messages_ holds only complete
        // messages.
        if (!s.readLine(line)) return;
        if (line == ".") break;
        // Clients double a dot that begins a line, so "..x" becomes ".x" again. This comes after
        // the end test, or a line of two dots would end the message.
        if (!line.empty() && line[0] == '.') line.erase(0, 1);
        data += line + "\r\n";
      }
      s.msg.data = std::move(data);
      {
        // The message is stored before the 250 goes out, so a client that has its answer can rely
        // on messages() showing it.
        std::lock_guard lock(mu_);
        messages_.push_back(s.msg);
      }
      s.resetEnvelope();
      s.reply("250 OK queued");
    } else if (istarts(cmd, "RSET")) {
      s.resetEnvelope();
      s.reply("250 OK");
    } else if (istarts(cmd, "NOOP")) {
      s.reply("250 OK");
    } else if (istarts(cmd, "QUIT")) {
      s.reply("221 bye");
      return;
    } else {
      s.reply("502 command not implemented");
    }
  }
}

}  // namespace qw::test
