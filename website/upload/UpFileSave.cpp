#include "website/upload/UpFileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "cms/UploadArea.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/FileIO.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

using cms::UploadArea;
using cms::UploadPlace;
using text::htmlEncode;
using text::jsEncode;

// How a caller is answered.
enum class Answer { Picker, Article, Picture, DownPhoto, DownFile };
// Which stored files get a thumbnail.
enum class Thumbs { Every, WhenAsked, Chosen, None };

struct Origin {
  int code;
  int channel;      // the channel the caller belongs to; 0 none
  Answer answer;
  int typeList;     // ReturnChannelAllowUpFilesType: 1 pictures, 0 all five lists
  Thumbs thumbs;    // WhenAsked: DefaultUrl "1"; Chosen: the file DefaultUrl numbers
  bool replaces;    // the thumbnail replaces the picture (DefaultUrl "1")
};

constexpr Origin kOrigins[] = {
    {0, 0, Answer::Picker, 0, Thumbs::Every, false},
    {1, 1, Answer::Picker, 0, Thumbs::Every, false},
    {2, 2, Answer::Picker, 0, Thumbs::Every, false},
    {3, 3, Answer::Picker, 0, Thumbs::Every, false},
    {11, 1, Answer::Article, 1, Thumbs::WhenAsked, true},
    {21, 2, Answer::Picture, 1, Thumbs::Chosen, false},
    {31, 3, Answer::DownPhoto, 1, Thumbs::WhenAsked, false},
    {32, 3, Answer::DownFile, 0, Thumbs::None, false},
};

// A caller of no known code is answered as a form in a frame: the alert, then back.
constexpr Origin kUnknownOrigin{-1, 0, Answer::Article, 0, Thumbs::None, false};

const Origin* originOf(const std::string& code) {
  for (const Origin& o : kOrigins)
    if (code == std::to_string(o.code)) return &o;
  return nullptr;
}

constexpr std::string_view kNoLogin = "对不起，权限不足!";
constexpr std::string_view kNoUploadRight = "系统设定此模块不允许上传文件或你没有上传文件的权限";
constexpr int kMaxNumber = 10000;  // "_1" .. before a name counts as taken for good

// One uploaded file and what became of it.
struct Item {
  int number = 0;         // n of the field File<n>
  std::string client;     // the client's name, last part
  std::string name;       // the stored name; "" when not stored
  std::string sitePath;   // of the stored file
  uint64_t size = 0;
  std::string thumbPath;  // of its thumbnail; "" when none was made
  bool originalGone = false;
  std::vector<std::string> notes;  // failures, in the order they happened
  std::vector<std::string> done;   // what was done or left undone, and why (no failures)
};

// The names the thumbnail and watermark worker takes for pictures.
constexpr std::string_view kPictureTypes = "jpg|gif|bmp|png";

// The thumbnail and watermark settings the answer explains with.
struct ImageSettings {
  bool thumbsOn = false;
  int markComponent = 0;
  bool textMark = false;
  bool markTextSet = false;
  bool markPictureSet = false;
};

// The n of a field "File<n>" (any letter case), 0 for any other field.
int fileFieldNumber(std::string_view field) {
  if (field.size() < 5 || text::foldCase(field.substr(0, 4)) != "file") return 0;
  int n = 0;
  for (char c : field.substr(4)) {
    if (c < '0' || c > '9' || n > 100000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
  return buf;
}

// Copies `from` into `to`, which must not exist yet: the name is claimed
// atomically, so two requests never write one file. False when `to` is taken.
bool copyNew(const std::string& from, const std::string& to) {
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    if (errno == EEXIST) return false;
    raise(err::PermissionDenied, "the file cannot be written", "UpFileSave");
  }
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = in >= 0;
  char buf[1 << 16];
  while (ok) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
  }
  if (in >= 0) ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) {
    ::unlink(to.c_str());
    raise(err::PermissionDenied, "the file cannot be written", "UpFileSave");
  }
  return true;
}

bool fileWithContent(const std::string& disk) {
  struct stat st;
  return ::stat(disk.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

class Receiver {
 public:
  Receiver(UpFileSave& page, const Origin& origin) : page_(page), origin_(origin) {}

  void run();
  // The message in an alert, then back to the form (the dialog closes); the
  // response ends. `plain`: without the "错误提示:" heading.
  [[noreturn]] void fail(std::string_view message, bool plain = false);

 private:
  void placeFolder();
  void handle(const UploadedFile& file, int number);
  void store(Item& item, const UploadedFile& file);
  bool wantsThumb(const Item& item) const;
  void thumbnail(Item& item);
  void mark(Item& item);
  // The late-bound worker, created on first use; null when it is missing.
  Variant* thumbWorker(Item& item);
  // The settings row, read once when an answer needs it.
  const ImageSettings& settings();
  // Why the worker left a picture unmarked.
  std::string unmarkedBecause(const Item& item);
  std::string diskOf(const std::string& name) const { return folderDisk_ + "/" + name; }
  std::string siteOf(const std::string& name) const { return place_->path + "/" + name; }
  // The name of what remains of a stored item (its thumbnail when that replaced it).
  static std::string storedName(const Item& item) {
    return item.originalGone ? item.thumbPath.substr(item.thumbPath.rfind('/') + 1) : item.name;
  }
  void answer();
  std::string summary() const;

  UpFileSave& page_;
  const Origin& origin_;
  std::optional<UploadArea> area_;
  std::optional<UploadPlace> place_;
  std::string folderDisk_;
  int channel_ = 0;  // of the folder
  std::string types_;
  long long limitKb_ = 0;
  int rule_ = 4;
  std::string defaultUrl_;
  bool addMark_ = false;
  Variant thumb_;
  bool thumbTried_ = false;
  std::string thumbMissing_;
  std::vector<Item> items_;
  std::optional<ImageSettings> settings_;
};

void Receiver::fail(std::string_view message, bool plain) {
  std::string text = plain ? std::string(message) : "错误提示:\n\n" + std::string(message);
  page_.write("<script language=\"JavaScript\">alert('" + jsEncode(text) + "');" +
              (origin_.answer == Answer::Picker ? "top.close();" : "history.back();") + "</script>");
  page_.response().End();
}

void Receiver::placeFolder() {
  Services& services = page_.services();
  area_.emplace(UploadArea::of(services));
  std::string path = page_.formField("Path");
  std::replace(path.begin(), path.end(), '\\', '/');
  if (!path.empty() && path[0] != '/') path = area_->installDir() + path;
  place_ = area_->locate(path);
  if (!place_) fail("上传目录不在上传文件夹之内!");
  channel_ = place_->root.channel;
  // The caller's channel, and the channel whose root holds the folder.
  for (int channel : {origin_.channel, channel_})
    if (!UploadArea::mayUpload(services, channel)) fail(kNoUploadRight, true);
  folderDisk_ = UploadArea::diskPath(page_.server(), *place_);
  if (!folderDisk_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folderDisk_, ec);
    // Made now: links on the way are resolved only once they exist.
    folderDisk_ = UploadArea::diskPath(page_.server(), *place_);
  }
  if (folderDisk_.empty() || !std::filesystem::is_directory(folderDisk_))
    fail("上传目录无法建立,请检查网站的目录设置!");
  types_ = services.channelUploadTypes(channel_, origin_.typeList);
  limitKb_ = services.channelUploadLimitKb(channel_);
}

void Receiver::run() {
  placeFolder();
  std::string rule = page_.formField("AutoReName");
  rule_ = rule.size() == 1 && rule[0] >= '0' && rule[0] <= '4' ? rule[0] - '0' : 4;
  defaultUrl_ = page_.formField("DefaultUrl");
  addMark_ = page_.formField("AddWaterFlag") == "1";

  std::vector<std::pair<int, const UploadedFile*>> files;
  for (const UploadedFile& f : page_.request().files())
    if (int n = fileFieldNumber(f.field)) files.emplace_back(n, &f);
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (files.empty()) fail("请选择要上传的文件!");
  for (const auto& [number, file] : files) handle(*file, number);
  answer();
}

void Receiver::handle(const UploadedFile& file, int number) {
  Item& item = items_.emplace_back();
  item.number = number;
  item.client = UpFileSave::clientFileName(file.fileName);
  if (!UploadArea::singleName(item.client)) {
    item.notes.emplace_back("文件名不合法,未上传");
    return;
  }
  if (!UploadArea::listed(item.client, types_)) {
    item.notes.emplace_back("文件类型不在此模块允许上传的类型之内,未上传");
    return;
  }
  if (limitKb_ > 0 && file.size > static_cast<uint64_t>(limitKb_) * 1024) {
    item.notes.emplace_back("文件大小超过了允许的 " + std::to_string(limitKb_) + " KB,未上传");
    return;
  }
  ErrRecord err;
  if (!ignoreErrors(err, [&] { store(item, file); })) {
    item.notes.emplace_back("文件无法保存: " + err.description);
    return;
  }
  if (!UploadArea::listed(item.name, kPictureTypes)) return;
  if (origin_.thumbs != Thumbs::None) {
    if (wantsThumb(item))
      thumbnail(item);
    else
      item.done.emplace_back("未生成缩略图: 未选择生成缩略图");
  }
  if (addMark_)
    mark(item);
  else
    item.done.emplace_back("未添加水印: 未选择添加水印");
  // The size of what is stored now, after the mark was drawn.
  std::error_code ec;
  if (auto size = std::filesystem::file_size(diskOf(storedName(item)), ec); !ec) item.size = size;
}

const ImageSettings& Receiver::settings() {
  if (!settings_) {
    ImageSettings s;
    ignoreErrors([&] {
      auto rs = page_.db().query(
          "SELECT ThumbComponent, MarkComponent, MarkType, MarkText, MarkPicture FROM QW_Thumb");
      if (rs->eof()) return;
      auto number = [&](const char* f) { return rs->field(f).isNull() ? 0L : Variant(rs->field(f).text()).lng(); };
      auto set = [&](const char* f) { return !qw::trimmedText(rs->field(f)).empty(); };
      s.thumbsOn = number("ThumbComponent") != 0;
      s.markComponent = static_cast<int>(number("MarkComponent"));
      s.textMark = number("MarkType") == 1;
      s.markTextSet = set("MarkText");
      s.markPictureSet = set("MarkPicture");
    });
    settings_ = s;
  }
  return *settings_;
}

std::string Receiver::unmarkedBecause(const Item& item) {
  const ImageSettings& s = settings();
  if (s.markComponent < 1 || s.markComponent > 3) return "水印功能未开启(缩略图选项中的水印组件为不使用)";
  if (s.markComponent == 2 && text::foldCase(UploadArea::extensionOf(item.name)) == "png")
    return "所选水印组件不处理png图片";
  if (s.textMark && !s.markTextSet) return "水印文字为空";
  if (!s.textMark && !s.markPictureSet) return "未设置水印图片";
  return "水印组件未能画上水印(图片小于水印或组件不可用)";
}

void Receiver::store(Item& item, const UploadedFile& file) {
  const std::string random = rule_ == 2 || rule_ == 3 ? page_.services().randomDigits(10) : "";
  std::string name = UpFileSave::ruleName(rule_, item.client, random, stamp());
  for (int n = 0; n < kMaxNumber; ++n) {
    std::string candidate = UpFileSave::numbered(name, n);
    if (!copyNew(file.tempPath, diskOf(candidate))) continue;
    item.name = candidate;
    item.sitePath = siteOf(candidate);
    item.size = std::filesystem::file_size(diskOf(candidate));
    return;
  }
  raise(err::FileAlreadyExists, "every numbered name is taken", "UpFileSave");
}

bool Receiver::wantsThumb(const Item& item) const {
  switch (origin_.thumbs) {
    case Thumbs::Every: return true;
    case Thumbs::WhenAsked: return defaultUrl_ == "1";
    case Thumbs::Chosen: return defaultUrl_ == std::to_string(item.number);
    case Thumbs::None: return false;
  }
  return false;
}

Variant* Receiver::thumbWorker(Item& item) {
  if (!thumbTried_) {
    thumbTried_ = true;
    ErrRecord err;
    if (!ignoreErrors(err, [&] { thumb_ = Variant(page_.server().CreateObject("QW_Common.Thumb")); }))
      thumbMissing_ = "缩略图和水印组件不可用: " + err.description;
  }
  if (!thumbMissing_.empty()) {
    item.notes.push_back(thumbMissing_);
    return nullptr;
  }
  return &thumb_;
}

void Receiver::thumbnail(Item& item) {
  std::string ext = UploadArea::extensionOf(item.name);
  std::string stem = item.name.substr(0, item.name.size() - (ext.empty() ? 0 : ext.size() + 1));
  std::string name;
  for (int n = 0; n < kMaxNumber && name.empty(); ++n) {
    std::string candidate = UpFileSave::numbered(stem + "_s" + (ext.empty() ? "" : "." + ext), n);
    if (!std::filesystem::exists(diskOf(candidate))) name = candidate;
  }
  bool made = false;
  if (Variant* worker = name.empty() ? nullptr : thumbWorker(item)) {
    // The worker writes disk paths back into its arguments: it gets copies.
    Variant file(item.sitePath), thumb(siteOf(name));
    ErrRecord err;
    bool answered = false;
    if (!ignoreErrors(err, [&] { answered = qw::call(*worker, "CreateThumbs", file, thumb).truthy(); }))
      item.notes.emplace_back("未能生成缩略图: " + err.description);
    made = answered && fileWithContent(diskOf(name));
    if (made) {
      item.thumbPath = siteOf(name);
      item.done.emplace_back("已生成缩略图 " + name);
    } else if (err.number == 0) {
      item.done.emplace_back(settings().thumbsOn ? "未生成缩略图: 缩略图组件未能处理此图片"
                                                 : "未生成缩略图: 缩略图功能未开启(缩略图选项中的缩略图组件为不使用)");
    }
  }
  if (origin_.replaces) {
    if (!made) {
      item.done.emplace_back("原图已保留");
      return;
    }
    std::error_code ec;
    item.originalGone = std::filesystem::remove(diskOf(item.name), ec);
    if (item.originalGone)
      item.done.emplace_back("原图已删除,保留缩略图");
    else
      item.notes.emplace_back("原图未能删除");
  }
}

void Receiver::mark(Item& item) {
  Variant* worker = thumbWorker(item);
  if (!worker) return;
  const std::string sitePath = item.originalGone ? item.thumbPath : item.sitePath;
  const std::string disk = diskOf(storedName(item));
  // A picture drawn on is a new file or a rewritten one: its mark moves.
  const std::optional<fs::FileMark> before = fs::fileMark(disk);
  Variant file(sitePath);
  ErrRecord err;
  if (!ignoreErrors(err, [&] { qw::call(*worker, "AddWaterMark", file); })) {
    item.notes.emplace_back("未能添加水印: " + err.description);
    return;
  }
  // The worker answers nothing: a drawn mark shows in the file.
  if (fs::fileMark(disk) == before)
    item.done.emplace_back("未添加水印: " + unmarkedBecause(item));
  else
    item.done.emplace_back("已添加水印");
}

std::string Receiver::summary() const {
  int stored = 0;
  std::string lines;
  for (const Item& item : items_) {
    if (!item.name.empty()) ++stored;
    std::string shown = item.client.empty() ? "文件" + std::to_string(item.number) : item.client;
    std::string line = shown;
    if (!item.name.empty())
      line += " -> 已保存为 " + storedName(item) + " (" + std::to_string(item.size) + "字节)";
    for (const std::string& note : item.notes) line += "\n    " + note;
    for (const std::string& fact : item.done) line += "\n    " + fact;
    lines += line + "\n";
  }
  // The heading tells a failure from a plain account of what was done.
  bool clean = std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.notes.empty(); });
  std::string head = clean ? "成功提示:\n\n" : "错误提示:\n\n";
  return head + "共上传 " + std::to_string(stored) + " 个文件:\n" + lines;
}

void Receiver::answer() {
  const std::string text = summary();
  // Each statement on the form around the frame stands alone: a form that
  // lacks a field still gets the others.
  std::string script;
  auto setField = [&](const char* form, const char* name, const std::string& value) {
    script += std::string(" try { var f=parent.document.forms['") + form + "']; if (f && f." + name + ") f." + name +
              ".value='" + jsEncode(value) + "'; } catch (e) {}\n";
  };
  auto addOption = [&](const char* form, const char* list, const std::string& caption, const std::string& value) {
    script += std::string(" try { var f=parent.document.forms['") + form + "']; if (f && f." + list + ") f." + list +
              ".options.add(new Option('" + jsEncode(caption) + "','" + jsEncode(value) + "')); } catch (e) {}\n";
  };
  // What remains of an item, and the picture a form shows for it (its thumbnail when one was made).
  // Addresses are handed back as site paths (the installation folder of a
  // site in a sub-folder included): pages write them as they stand.
  auto remaining = [&](const Item& i) { return i.originalGone ? i.thumbPath : i.sitePath; };
  auto shown = [&](const Item& i) { return i.thumbPath.empty() ? i.sitePath : i.thumbPath; };
  const Item* first = nullptr;
  const Item* chosen = nullptr;
  for (const Item& i : items_) {
    if (i.name.empty()) continue;
    if (!first) first = &i;
    if (std::to_string(i.number) == defaultUrl_) chosen = &i;
  }
  switch (origin_.answer) {
    case Answer::Picker:
      script = " try { if (top.opener && typeof(top.opener.ReloadFolderList)=='function') top.opener.ReloadFolderList(); }"
               " catch (e) {}\n top.close();\n";
      break;
    case Answer::Article:
      if (first) setField("NewsForm", "PicUrl", remaining(*first));
      break;
    case Answer::Picture:
      for (const Item& i : items_)
        if (!i.name.empty()) addOption("PictureForm", "PicUrl", i.name, i.sitePath);
      if (chosen || first) setField("PictureForm", "PhotoUrl", shown(chosen ? *chosen : *first));
      break;
    case Answer::DownPhoto:
      if (first) {
        setField("DownForm", "PhotoUrl", shown(*first));
        setField("DownForm", "BigPhoto", first->sitePath);
      }
      break;
    case Answer::DownFile:
      for (const Item& i : items_)
        if (!i.name.empty()) addOption("DownForm", "DownUrl", i.name, i.sitePath);
      break;
  }

  std::string list;
  for (const Item& item : items_) {
    list += "<li>" + htmlEncode(item.client.empty() ? "文件" + std::to_string(item.number) : item.client);
    if (!item.name.empty())
      list += " &rarr; 已保存为 " + htmlEncode(remaining(item)) + " (" + std::to_string(item.size) + "字节)";
    for (const std::string& note : item.notes) list += "<br><font color=\"red\">" + htmlEncode(note) + "</font>";
    for (const std::string& fact : item.done) list += "<br>" + htmlEncode(fact);
    list += "</li>\n";
  }
  // In a form's frame the account is as tall as it needs; going back to
  // the form gives the frame its own height again.
  const std::string fit =
      " try { if (window.frameElement) window.frameElement.style.height=(document.body.scrollHeight+4)+'px'; }"
      " catch (e) {}\n";
  page_.write("<html>\n<head>\n<title>上传文件</title>\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
              "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\">\n"
              "<style>body{margin:2px 4px}#UploadResult{margin:0;padding-left:1.5em}</style>\n</head>\n<body>\n"
              "<ul id=\"UploadResult\">\n" +
              list + "</ul>\n" +
              (origin_.answer == Answer::Picker
                   ? ""
                   : "<p style=\"margin:2px 0\"><a href=\"javascript:void(0)\" onclick=\"try { if (window.frameElement) "
                     "window.frameElement.style.height=''; } catch (e) {} history.back(); return false;\">继续上传</a></p>\n") +
              "<script language=\"JavaScript\">\n" + (origin_.answer == Answer::Picker ? "" : fit) + "alert('" +
              jsEncode(text) + "');\n" + script + "</script>\n</body>\n</html>\n");
}

}  // namespace

std::string UpFileSave::clientFileName(std::string_view raw) {
  size_t cut = raw.find_last_of("/\\");
  std::string_view name = cut == std::string_view::npos ? raw : raw.substr(cut + 1);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return std::string(name);
}

std::string UpFileSave::ruleName(int rule, const std::string& name, std::string_view random, std::string_view stamp) {
  std::string ext = UploadArea::extensionOf(name);
  std::string dotExt = ext.empty() ? "" : "." + ext;
  switch (rule) {
    case 0: return name;
    case 1: return "副件" + name;
    case 2: return std::string(random) + dotExt;
    case 3: return std::string(random) + name;
    default: return std::string(stamp) + dotExt;
  }
}

std::string UpFileSave::numbered(const std::string& name, int n) {
  if (n <= 0) return name;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + "_" + std::to_string(n);
  return name.substr(0, dot) + "_" + std::to_string(n) + name.substr(dot);
}

void UpFileSave::render() {
  // The caller's code says only how to answer; nothing is read before the login test.
  const std::string code = formField("UpLoadFrom");
  const Origin* origin = originOf(code.empty() ? "0" : code);
  Receiver receiver(*this, origin ? *origin : kUnknownOrigin);
  if (!loggedIn()) receiver.fail(kNoLogin, true);
  if (!origin) receiver.fail("上传来源参数错误!");
  receiver.run();
}

}  // namespace qw::site
