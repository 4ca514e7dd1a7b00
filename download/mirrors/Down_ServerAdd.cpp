/*
 * Shows one form for both adding and editing a mirror server. The fields start out empty, with the
 * state on; an edit first loads them from the row its key names, and then the same markup is
 * written for both cases. Key and page travel in hidden fields to the save page, which parses them
 * again and applies the full rules, since the script here only catches empty fields.
 */
#include "download/mirrors/Down_ServerAdd.h"

#include "cms/ListPaging.h"
#include "cms/UploadArea.h"
#include "download/mirrors/MirrorAddress.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::download {

void Down_ServerAdd::render() {
  const std::string upDir = services().channelUpFilesDir(3);
  if (!services().allowed(3, "QWD20004")) services().refuseInMainFrame();
  qw::Request& rq = request();
  const bool edit = rq.QueryString("Action").text() == "Edit";
  const long page = cms::requestedPage(rq.QueryString("Page").text());
  std::string id, name, url, logo;
  long hidden = 0;
  if (edit) {
    id = trimmedText(rq.item("DownServerID"));
    // With no valid key the query still runs, with -1 in place of the key, so rs exists in either
    // case. The refusal tests key first and so does not depend on what -1 finds. The field reads
    // below rely on alertBack not returning.
    const auto key = serverKey(id);
    auto rs = db().query("SELECT ServerName, ServerUrl, ServerLogo, Hidden FROM QW_DownServer WHERE ID = ?",
                         {key ? Variant(*key) : Variant(-1L)});
    if (!key || rs->eof()) services().alertBack("参数传递出错!");
    name = rs->field(0).text();
    url = rs->field(1).text();
    logo = rs->field(2).text();
    // NULL becomes -1, which matches neither 0 nor 1 below, so neither radio button is ticked for
    // such a row.
    hidden = rs->field(3).isNull() ? -1 : rs->field(3).lng();
  }
  auto a = [](const std::string& s) { return text::attrEncode(s); };
  auto box = [&](const char* field, const std::string& value) {
    return std::string("<input name=\"") + field + "\" type=\"text\" class=\"textbox\" style=\"width:300px\" value=\"" +
           a(value) + "\">";
  };
  // The picker address passes two encoders, and their order matters: the browser undoes the
  // attribute encoding first and then reads the JavaScript string, so jsEncode has to be the inner
  // call. The form has no submit button; CheckForm sends it. The DownServerID field carries the
  // trimmed text, not the parsed number: 007 goes back as 007 and is read as 7 again by the save
  // page.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<link href=\"../inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n<body>\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"4\"><tr><td align=\"center\"><b>增加镜像服务器</b></td></tr></table>\n"
        "<form accept-charset=\"GB18030\" name=\"DownServerForm\" method=\"post\" action=\"Down_ServerAddSave.asp\">\n"
        "<input type=\"hidden\" name=\"Action\" value=\"" + std::string(edit ? "Edit" : "Add") + "\">\n"
        "<input type=\"hidden\" name=\"DownServerID\" value=\"" + a(id) + "\">\n"
        "<input type=\"hidden\" name=\"Page\" value=\"" + std::to_string(page) + "\">\n"
        "<table width=\"74%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" class=\"tableBorder\">\n"
        "<tr><td align=\"right\">服务器名称:</td><td>" + box("ServerName", name) + " 如：福建下载、上海下载等</td></tr>\n"
        "<tr><td align=\"right\">服务器地址:</td><td>" + box("ServerUrl", url) +
        " 绝对地址：如：http://down.example.com/</td></tr>\n"
        "<tr><td align=\"right\">服务器图标:</td><td>" + box("ServerLogo", logo) +
        " <input type=\"button\" class=\"buttonstyle\" value=\"选择图标地址...\" onclick=\"OpenThenSetValue('" +
        a(text::jsEncode(cms::UploadArea::pickerAddress("../Dialog/", 3, upDir + "/DownPhoto"))) +
        "',550,290,window,document.DownServerForm.ServerLogo);\"></td></tr>\n"
        "<tr><td align=\"right\">服务器状态:</td><td><input type=\"radio\" name=\"Hidden\" value=\"0\"" +
        (hidden == 0 ? " checked" : "") + ">启用 <input type=\"radio\" name=\"Hidden\" value=\"1\"" +
        (hidden == 1 ? " checked" : "") + ">不启用</td></tr>\n</table>\n</form>\n"
        "<script language=\"JavaScript\">\nfunction CheckForm()\n{\n\tvar f = document.DownServerForm;\n"
        "\tif (f.ServerName.value == '') { alert('请输入服务器名称!'); f.ServerName.focus(); return; }\n"
        "\tif (f.ServerUrl.value == '') { alert('请输入服务器地址!'); f.ServerUrl.focus(); return; }\n"
        "\tf.submit();\n}\n</script>\n</body>\n</html>\n");
}

}  // namespace qw::download
