/*
 * Shows the console's table of server parameters. After the rights test, render() collects values
 * from the server's settings, the database, the request, the session and the operating system, and
 * turns them into text. They go into a fixed list of sections, from which one loop builds the
 * table, so a new line in the table needs just a new Row. Values that are missing are replaced by
 * a note such as 未知, 未记录 or 未设置, which keeps the table's shape the same.
 */
#include "website/console/System_Main.h"

#include <sys/utsname.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/Schema.h"
#include "host/net/ClientSettings.h"
#include "host/page/Request.h"
#include "host/page/Server.h"
#include "host/page/ServerInfo.h"
#include "host/page/Services.h"
#include "host/page/Session.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

constexpr const char* kUnknown = "未知";

// The distribution's name (os-release) and the kernel (uname).
std::string operatingSystem() {
  std::string name;
  // If the file cannot be opened, the loop does not run and the name stays empty.
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("PRETTY_NAME=")) {
      // 12 is the length of PRETTY_NAME= itself.
      name = line.substr(12);
      // Takes one character off each end; the size test keeps size() - 2 from wrapping round on a
      // lone quote.
      if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'')) name = name.substr(1, name.size() - 2);
    }
  utsname u{};
  if (uname(&u) == 0) {
    std::string kernel = std::string(u.sysname) + " " + u.release + " (" + u.machine + ")";
    // Either part can stand alone; kUnknown is returned when neither was found.
    name = name.empty() ? kernel : name + "，" + kernel;
  }
  return name.empty() ? kUnknown : name;
}

// "4 MB", "64 KB", "1000 字节"; "未设置" for 0.
std::string bytes(uint64_t n) {
  // Zero has to be caught first: it divides evenly by everything and would come out as 0 MB.
  if (n == 0) return "未设置";
  // A unit is used just for exact multiples, so nothing is rounded: 1572864 gives 1536 KB, and
  // 1536 gives 1536 字节.
  if (n % (1u << 20) == 0) return std::to_string(n >> 20) + " MB";
  if (n % (1u << 10) == 0) return std::to_string(n >> 10) + " KB";
  return std::to_string(n) + " 字节";
}

// Negative numbers also read as 未设置, and so does a processor count of 0, which
// hardware_concurrency() returns when it cannot tell.
std::string count(long long n, const char* unit) { return n > 0 ? std::to_string(n) + " " + unit : "未设置"; }

// Expects no negative input. Hours appear once there are days, even when they are 0: 86400 gives
// 1天0小时0分0秒, 90061 gives 1天1小时1分1秒, and 59 gives 0分59秒.
std::string duration(long long seconds) {
  const long long days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
  std::string out;
  if (days) out += std::to_string(days) + "天";
  if (days || hours) out += std::to_string(hours) + "小时";
  out += std::to_string(minutes) + "分" + std::to_string(seconds % 60) + "秒";
  return out;
}

// The value is escaped when the table is written, but the caption and the section's heading are
// not, so those two must stay fixed text.
struct Row {
  std::string caption, value;
};
struct Section {
  const char* heading;
  std::vector<Row> rows;
};

}  // namespace

void System_Main::render() {
  if (!services().allowed(0, "QWST10009")) services().refuseInMainFrame(Services::ToolbarStep::System);

  const ServerInfo info = ServerInfo::get();
  const net::ClientSettings client = net::ClientSettings::get();

  // These notes stand until the block below replaces them one by one. If the version query fails,
  // the engine's name is already set and the other two keep 未知.
  std::string engine = "无法连接站点数据库", engineVersion = kUnknown, schema = kUnknown;
  ignoreErrors([&] {
    db::Connection& conn = db();
    const bool pg = conn.engine() == db::Engine::PostgreSQL;
    engine = pg ? "PostgreSQL" : "SQLite";
    auto rs = conn.query(pg ? "SELECT current_setting('server_version')" : "SELECT sqlite_version()");
    if (!rs->eof()) engineVersion = rs->field(size_t{0}).text();
    rs->close();
    const int v = db::schemaVersion(conn);
    // A negative version leaves the note in place.
    if (v >= 0) schema = std::to_string(v);
  });

  std::string started = "未记录", uptime = "未记录";
  if (info.started) {
    const auto up = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *info.started);
    // The system clock can be set back after the start, which would give a negative time; it is
    // taken as 0.
    const long long s = up.count() < 0 ? 0 : up.count();
    uptime = duration(s);
    // Counted back from Now() by the same seconds as the uptime, so the two lines agree.
    started = DateAdd("s", Variant(static_cast<double>(-s)), Now()).text();
  }
  auto folder = [](const std::filesystem::path& p) { return p.empty() ? std::string(kUnknown) : p.string(); };
  auto serverVariable = [&](const char* name) {
    std::string v = request().ServerVariables(name).text();
    return v.empty() ? std::string(kUnknown) : v;
  };

  // Timeouts are cut to whole seconds, so one below a second counts as 0 and reads 未设置.
  const Section sections[] = {
      {"程序",
       {{"程序版本", "qwcms " + std::string(ServerInfo::programVersion())},
        {"站点数据库结构版本", schema},
        {"服务器启动时间", started},
        {"已运行时间", uptime}}},
      {"服务器",
       {{"服务器名称", serverVariable("SERVER_NAME")},
        {"服务器端口", serverVariable("SERVER_PORT")},
        {"操作系统", operatingSystem()},
        {"处理器数", count(std::thread::hardware_concurrency(), "个")},
        {"服务器时间", Now().text()}}},
      {"数据库", {{"数据库引擎", engine}, {"引擎版本", engineVersion}}},
      {"目录", {{"站点目录", server().MapPath("/")}, {"数据目录", folder(info.dataDir)}}},
      {"请求限制",
       {{"表单数据上限", bytes(info.maxFormBytes)},
        {"上传文件上限", bytes(info.maxUploadBytes)},
        {"请求头上限", bytes(info.maxHeaderBytes)},
        {"最大并发连接", count(info.maxConnections, "个")},
        {"空闲连接超时", count(info.idleTimeoutSeconds, "秒")},
        {"会话默认超时", count(info.sessionTimeoutMinutes, "分钟")},
        {"本会话超时", count(session().timeout(), "分钟")},
        {"外部请求连接超时", count(std::chrono::duration_cast<std::chrono::seconds>(client.connectTimeout).count(), "秒")},
        {"外部请求总超时", count(std::chrono::duration_cast<std::chrono::seconds>(client.totalTimeout).count(), "秒")},
        {"外部响应上限", bytes(client.maxBodyBytes)}}},
  };

  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<title>服务器参数探测</title>\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr>\n"
      "<td height=\"25\" class=\"sort\"><div align=\"center\"><strong>服务器参数探测</strong></div></td>\n"
      "</tr>\n</table>\n"
      "<table id=\"ServerParameters\" width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" "
      "bgcolor=\"#CDCDCD\">\n";
  for (const Section& sec : sections) {
    out += "<tr>\n<td colspan=\"2\" height=\"22\" bgcolor=\"#F7F7F7\"><font color=\"#006666\"><b>" +
           std::string(sec.heading) + "</b></font></td>\n</tr>\n";
    for (const Row& r : sec.rows)
      out += "<tr>\n<td width=\"25%\" height=\"22\" align=\"right\" bgcolor=\"#FFFFFF\">" + r.caption +
             "：</td>\n<td bgcolor=\"#FFFFFF\">" + text::htmlEncode(r.value) + "</td>\n</tr>\n";
  }
  out += "</table>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::site
