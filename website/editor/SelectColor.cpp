/*
 * Writes a colour dialog: a preview bar, a palette table built on the server, and the script that
 * handles both. Each palette cell carries its colour in a data attribute, which the script reads
 * for the preview and the answer, so server and script share only that attribute and the element
 * names. A colour can be clicked in the palette or typed into the field.
 */
#include "website/editor/SelectColor.h"

#include <string>

#include "host/page/Services.h"

namespace qw::site {

namespace {

// Ends inside the open Palette table, so render must write the rows next; kTail closes the table.
constexpr const char* kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>选择颜色</title>
<script language="JavaScript" src="../JS/Public.js"></script>
<style type="text/css">
body { margin: 4px; background: #F1FAFA; font: 12px sans-serif; overflow: hidden; }
#ColorBar td { padding: 0 2px 0 0; white-space: nowrap; }
#Preview { display: inline-block; width: 34px; height: 18px; border: 1px solid #808080; vertical-align: middle; }
#ColorValue { width: 58px; font: 12px monospace; }
#ColorBar input[type=button] { font: 12px sans-serif; padding: 1px 4px; }
#Palette { margin-top: 4px; border-collapse: separate; border-spacing: 1px; background: #808080; cursor: pointer; }
#Palette td { width: 11px; height: 9px; padding: 0; }
</style>
</head>
<body>
<table id="ColorBar" border="0" cellspacing="0" cellpadding="0"><tr>
<td><span id="Preview"></span></td>
<td><input type="text" id="ColorValue" maxlength="7" title="“#”和六位十六进制数字"></td>
<td><input type="button" id="ColorOk" value="确定"> <input type="button" id="ColorCancel" value="取消"></td>
</tr></table>
<table id="Palette">
)";

// Hovering shows a cell's colour, clicking returns it at once. The gaps between cells belong to
// the table and carry no colour, so they are ignored. ColorOk adds a missing "#" and upper-cases
// the text, so "ff0000" returns #FF0000; anything but six hexadecimal digits keeps the dialog
// open. Enter counts only in the text field, because on a focused button it already causes a
// click.
constexpr const char* kTail = R"(</table>
<script language="JavaScript">
var ColorPreview = document.getElementById('Preview');
var ColorField = document.getElementById('ColorValue');
function ColorOfCell(e)
{
	var t = e.target;
	return t && t.tagName == 'TD' ? t.getAttribute('data-color') : null;
}
function ShowColor(c)
{
	ColorPreview.style.background = c;
	ColorField.value = c;
}
function ColorOk()
{
	var v = ColorField.value.replace(/^\s+|\s+$/g, '').toUpperCase();
	if (v.charAt(0) != '#') v = '#' + v;
	if (!/^#[0-9A-F]{6}$/.test(v))
	{
		alert('请输入“#”和六位十六进制数字，例如 #FF0000');
		ColorField.focus();
		return;
	}
	DialogReturn(v);
}
var Palette = document.getElementById('Palette');
Palette.addEventListener('mouseover', function (e) { var c = ColorOfCell(e); if (c) ShowColor(c); });
Palette.addEventListener('click', function (e) { var c = ColorOfCell(e); if (c) DialogReturn(c); });
document.getElementById('ColorOk').addEventListener('click', ColorOk);
document.getElementById('ColorCancel').addEventListener('click', function () { window.close(); });
document.addEventListener('keydown', function (e)
{
	if (e.key == 'Escape') window.close();
	else if (e.key == 'Enter' && e.target == ColorField) ColorOk();
});
ColorField.focus();
</script>
</body>
</html>
)";

// Gives exactly two upper-case digits for values from 0 to 255, the range the digit table allows:
// 204 is 12 times 16 plus 12, so "CC".
std::string hex2(int v) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[v >> 4], kDigits[v & 15]};
}

std::string cell(int r, int g, int b) {
  const std::string c = "#" + hex2(r) + hex2(g) + hex2(b);
  return "<td data-color=\"" + c + "\" title=\"" + c + "\" style=\"background:" + c + "\"></td>";
}

// The 216 colours whose components are multiples of 0x33, in two bands of
// six rows (red rises by band and by block of six columns, green across a
// block, blue down a band), then a row of greys from black to white.
std::string palette() {
  std::string out;
  for (int row = 0; row < 12; ++row) {
    out += "<tr>";
    // Row 7, column 8 gives red 0x33 * (1 + 3) = CC, green 0x33 * 2 = 66 and blue 0x33 * 1 = 33,
    // so #CC6633. Twelve rows of 18 cells make the 216 colours, and no factor exceeds 5, which
    // keeps each part within FF.
    for (int col = 0; col < 18; ++col) out += cell(0x33 * (col / 6 + 3 * (row / 6)), 0x33 * (col % 6), 0x33 * (row % 6));
    out += "</tr>\n";
  }
  out += "<tr>";
  // Steps of 15 over 18 columns reach exactly 255 in the last one, so the row ends in pure white.
  for (int col = 0; col < 18; ++col) out += cell(15 * col, 15 * col, 15 * col);
  return out + "</tr>\n";
}

}  // namespace

void SelectColor::render() {
  if (!loggedIn()) services().refuse(Services::Refusal::Close);
  // These three writes must keep their order, as the rows belong between the table's opening and
  // closing tags.
  write(kHead);
  write(palette());
  write(kTail);
}

}  // namespace qw::site
