#include "template/templates/Template_Add_Save.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "cms/TemplatePickerPath.h"
#include "host/core/StringFunctions.h"
#include "host/regex/Pattern.h"
#include "host/regex/RegexText.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"
#include "template/templates/TemplateStore.h"
#include "template/templates/TemplateTypes.h"

namespace qw::tmpl {

namespace {

std::string replaced(const std::string& text, const std::string& find, const std::string& with) {
  if (find.empty()) return text;
  return Replace(Variant(text), Variant(find), Variant(with)).text();
}

// `text` as a pattern that matches it literally: every ASCII character that
// is not a letter or a digit is escaped.
std::string literalPattern(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && !std::isalnum(u)) out += '\\';
    out += c;
  }
  return out;
}

// The length of what stands before a document's element (blanks, the
// doctype, comments and conditional comments, processing instructions),
// and whether an <html> start tag follows it.
std::pair<size_t, bool> prologueOf(std::string_view text) {
  size_t i = 0;
  for (;;) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t end = std::string_view::npos;
    if (text.substr(i, 4) == "<!--") {
      end = text.find("-->", i + 4);
      if (end != std::string_view::npos) end += 3;
    } else if (text.substr(i, 2) == "<!" || text.substr(i, 2) == "<?") {
      end = text.find('>', i);
      if (end != std::string_view::npos) end += 1;
    }
    if (end == std::string_view::npos) break;
    i = end;
  }
  const bool html = text::asciiLower(text.substr(i, 5)) == "<html" &&
                    (i + 5 == text.size() || std::string_view(" \t\r\n\f>/").find(text[i + 5]) != std::string_view::npos);
  return {i, html};
}

// The text to write: a whole document (one with its <html> element) as it
// is, every byte kept; anything else (the document element's inner HTML,
// as an editor posts a document, or a fragment) wrapped as "<html>", CR LF,
// the text, CR LF, "</html>", behind the prologue it holds.
std::string asDocument(const std::string& text) {
  const auto [prologue, html] = prologueOf(text);
  if (html) return text;
  return text.substr(0, prologue) + "<html>\r\n" + text.substr(prologue) + "\r\n</html>";
}

// The type 9 page name: what follows the last "/" or "\" of the typed name.
std::string pageName(const std::string& typed) {
  const size_t cut = typed.find_last_of("/\\");
  return cut == std::string::npos ? typed : typed.substr(cut + 1);
}

}  // namespace

const MemberTable& Template_Add_Save::members() const {
  using M = Members<Template_Add_Save>;
  static const MemberTable t(pageMembers(), {M::method("ReplaceBadStr", &Template_Add_Save::ReplaceBadStr, 1)});
  return t;
}

Variant Template_Add_Save::ReplaceBadStr(Args a) { return Variant(replaceBadStr(a[0].text())); }

std::string Template_Add_Save::replaceBadStr(std::string text) {
  // The administration folder enters the pattern as text: a folder name
  // holding "(" or "+" must neither break the pattern nor widen it.
  const auto pattern = regex::Pattern::get(
      "/" + literalPattern(services().config("AdminDir")) + "([A-Z]|[a-z]|\\.|\\?|\\=|&|;|[0-9])*#", true, false);
  std::string storage;
  text = std::string(regex::RegexText::ensureUtf8(text, storage));
  std::vector<std::string> runs;
  pattern->scan(text, true, [&](const regex::Pattern::Groups& g) {
    runs.emplace_back(text.substr(g.begin(0), g.end(0) - g.begin(0)));
    return true;
  });
  for (const std::string& run : runs) text = replaced(text, run, "#");
  return text;
}

std::string Template_Add_Save::cleaned(std::string text) {
  text = replaced(text, "contentEditable=true", "");
  // This site's addresses become site paths. The site address keeps the
  // installation folder (a site in a sub-folder stays in it); the bare site
  // URL goes only where a path follows it, so that another host whose name
  // begins with ours (x.com.cn beside x.com) keeps its links.
  std::string webUrl = trimmedText(Variant(services().config("WebUrl")));
  while (!webUrl.empty() && webUrl.back() == '/') webUrl.pop_back();
  if (!webUrl.empty()) {
    std::string installDir = services().config("InstallDir");
    if (installDir.empty() || installDir.front() != '/') installDir.insert(0, "/");
    text = replaced(text, webUrl + installDir, installDir);
    text = replaced(text, webUrl + "/", "/");
  }
  return replaceBadStr(std::move(text));
}

void Template_Add_Save::render() {
  if (!services().allowed(0, "QWTL10005")) services().refuse(Services::Refusal::Back);
  const std::string action = field("Action");
  // A template is saved from the posted form only, never for an address.
  if ((action == "Add" || action == "Modify") && request().method() == "POST")
    save(action == "Modify");
  else if (action == "Del")
    remove();
}

void Template_Add_Save::save(bool modify) {
  TemplateStore store(db());
  std::optional<TemplateRow> row;
  long id = 0;
  if (modify) {
    id = TemplateStore::number(field("TemplateID"));
    row = store.find(id);
    if (!row) services().alertBack("错误提示:\n\n模板参数传递出错!");
  }

  TemplateFields f;
  f.fileName = field("TemplateFileName");
  if (!f.fileName.empty() && !(row && f.fileName == row->fileName) &&
      !cms::TemplatePickerPath::holdsFile(*this, f.fileName))
    f.fileName.clear();
  f.name = field("TemplateName");
  const std::string typeText = field("TemplateType");
  if (f.fileName.empty()) services().alertBack("您还没有导入模板!");
  if (f.name.empty()) services().alertBack("模板名称必须填写!");
  if (typeText.empty()) services().alertBack("必须选择模板类型!");
  f.type = TemplateStore::number(typeText);
  if (!templateType(f.type)) services().alertBack("必须选择模板类型!");
  const std::string channelText = field("ChannelID");
  f.channel = channelText.empty() ? 0 : TemplateStore::number(channelText);
  if (store.fileTaken(f.fileName, id)) services().alertBack("对不起，此模板在数据库中已存在，不能再导入！");

  f.fsoFileName = "0";
  if (f.type == kGeneralPage) {
    const std::string name = pageName(field("FsoFileName"));
    const std::string ext = field("FnameType");
    if (name.empty()) services().alertBack("请输入待生成的文件名");
    bool known = false;
    for (std::string_view e : kGeneralPageExtensions) known = known || ext == e;
    if (!known) services().alertBack("错误提示:\n\n扩展名只能是 .html、.htm、.shtm、.shtml 或 .asp");
    f.fsoFileName = name + ext;
  }

  // Untrimmed: blanks before the doctype are the template's too.
  f.content = asDocument(cleaned(request().Form("Content").text()));
  if (!services().fileExists(f.fileName)) services().createListFolder(f.fileName.substr(0, f.fileName.rfind('/')));
  if (!services().writeFile(f.fileName, f.content))
    services().alertBack(modify ? "错误提示:1.保存失败，模板文件不存在;\n2.请拷贝后，重新打开文件再保存"
                                : "错误提示:\n\n1.保存失败，模板文件不存在;\n2.请拷贝后，重新打开文件再保存");

  const std::string scope = "ChannelID=" + std::to_string(f.channel) + "&TemplateType=" + std::to_string(f.type);
  if (!modify) {
    // Back on the list, the list tab also gives the toolbar back its list
    // buttons (the form's save button would find no form there).
    store.add(f);
    closeDb();
    write("<script language=\"JavaScript\">\nif (confirm('成功提示:\\n\\n模板添加成功,继续添加吗?'))\n"
          "{location.href='Template_Add.asp?ChannelID=" + std::to_string(f.channel) +
          "&Action=Add&TemplateType=" + std::to_string(f.type) +
          "';}\nelse\n{window.parent.parent.frames['MainFrame'].location.href='Template_Main.asp?" + scope +
          "&EL=TemplateList';}\n</script>\n");
    return;
  }
  store.update(id, f);
  closeDb();
  write("<script language=\"JavaScript\">\nalert('成功提示:模板修改成功!');\n"
        "window.parent.parent.frames['BottomFrame'].location.href='../Split.asp?OpStr=" +
        text::jsEncode(text::urlEncode(templateType(f.type)->toolbarCaption)) +
        "&ButtonSymbol=Template';\nwindow.parent.parent.frames['MainFrame'].location.href='Template_Main.asp?" + scope +
        "';\n</script>\n");
}

void Template_Add_Save::remove() {
  const TemplateStore::ListRemoval r = TemplateStore(db()).removeList(field("TemplateID"));
  closeDb();
  if (r.refusedDefaults) services().alert("对不起,默认模板不能删除!");
  if (r.deleted || !r.refusedDefaults) services().alertGo("成功提示:\n\n模板删除成功!", "Template.asp");
  write("<script language=\"JavaScript\">location.href='Template.asp';</script>\n");
}

}  // namespace qw::tmpl
