/*
 * Writes a rich-text editor page whose work is done in the browser; the server only fills in the
 * field name, the style and the label list. The script takes its text from the framing form's
 * field, shows it in an inner frame or as source, and copies it back to the field on each change.
 * EditorHtml is the one place that decides what the current text is, so both the copying and the
 * switch to source view go through it.
 */
#include "website/editor/Editor.h"

#include <string>

#include "host/text/Escape.h"

namespace qw::site {

namespace {

// The style of the template area's editor.
constexpr std::string_view kTemplateStyle = "3";

// Ends inside an open script element, which render fills and kScript closes. The sandbox allows
// the same origin but no scripts: this page's script can reach the inner document, while scripts
// in the edited text do not run. The bar's 26 pixels are also taken off the height of both views,
// so the two numbers change together. A button's data-command is passed to execCommand as it
// stands; the mode button has none and is wired by its onclick.
constexpr const char* kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>编辑器</title>
<style>
html, body { margin: 0; padding: 0; height: 100%; overflow: hidden; font: 12px "SimSun", "WenQuanYi Zen Hei", sans-serif; }
#EditorBar { height: 26px; box-sizing: border-box; padding: 2px 4px; background: #e4eaf1; border-bottom: 1px solid #b8c2cc; white-space: nowrap; }
#EditorBar button { height: 21px; margin-right: 2px; padding: 0 6px; border: 1px solid #b8c2cc; background: #fdfefe; cursor: pointer; font-size: 12px; }
#EditorBar button:hover { background: #dbe4ee; }
#EditorBar .Sep { display: inline-block; width: 1px; height: 16px; margin: 0 4px; vertical-align: middle; background: #b8c2cc; }
#QW_EditArea, #EditorSource { display: block; width: 100%; height: calc(100% - 26px); box-sizing: border-box; border: 0; margin: 0; }
#EditorSource { display: none; padding: 4px; font: 12px monospace; resize: none; }
</style>
</head>
<body>
<div id="EditorBar">
<button type="button" data-command="bold" title="粗体"><b>B</b></button>
<button type="button" data-command="italic" title="斜体"><i>I</i></button>
<button type="button" data-command="underline" title="下划线"><u>U</u></button>
<span class="Sep"></span>
<button type="button" data-command="justifyLeft" title="左对齐">左</button>
<button type="button" data-command="justifyCenter" title="居中">中</button>
<button type="button" data-command="justifyRight" title="右对齐">右</button>
<span class="Sep"></span>
<button type="button" data-command="createLink" title="超级链接">链接</button>
<button type="button" data-command="unlink" title="取消链接">取消链接</button>
<span class="Sep"></span>
<button type="button" id="EditorModeButton" onclick="EditorSwitchMode();" title="切换设计模式与源代码">源代码</button>
</div>
<iframe name="QW_EditArea" id="QW_EditArea" sandbox="allow-same-origin" src="about:blank"></iframe>
<textarea id="EditorSource" spellcheck="false"></textarea>
<script language="JavaScript">
)";

// EditorText and EditorChanged belong together: EditorShow sets both, and only a real edit raises
// the flag, so moving the caret or leaving the view still gives the original text back. EditorShow
// adds its listeners each time because document.open removes the old ones. When switching to
// source, EditorHtml is called before CurrMode changes, since in CODE mode it reads the source box
// being filled. EditorPrologue keeps what inner HTML loses: a doctype, leading comments and the
// html tag's attributes. Toolbar buttons act on mousedown and cancel its default, so the selection
// in the frame is kept.
constexpr const char* kScript = R"(var CurrMode='EDIT';
var EditorWhole=false;
var EditorText='';        // the text the design view was given
var EditorChanged=false;  // the design view was edited since

// The form field this editor edits.
function EditorField()
{
	var frame=null;
	try { frame=window.frameElement; } catch (e) {}
	var form=frame && frame.closest ? frame.closest('form') : null;
	if (form && form.elements[EditorFieldName]) return form.elements[EditorFieldName];
	try
	{
		var list=parent.document.getElementsByName(EditorFieldName);
		if (list.length) return list[0];
	}
	catch (e) {}
	return null;
}

function EditorDocument() { return frames['QW_EditArea'].document; }

// The design view of a template shows it as the site does: the site-wide
// labels in the addresses of its style sheets, pictures and frames
// (EditorSiteLabels: label, value) are expanded in the view, the label kept
// beside in a data attribute, and written back wherever the markup is read.
// The expansion is made on an inert copy before the view is written, so the
// view never asks for an address that still holds a label.
var EditorAddressAttributes=['href','src','background'];
// `s` with every site-wide label expanded.
function EditorExpand(s)
{
	for (var k=0;k<EditorSiteLabels.length;k++) s=s.split(EditorSiteLabels[k][0]).join(EditorSiteLabels[k][1]);
	return s;
}
function EditorExpandLabels(html)
{
	var found=false;
	for (var k=0;k<EditorSiteLabels.length;k++) found=found || html.indexOf(EditorSiteLabels[k][0])>=0;
	if (!found) return html;
	var d=new DOMParser().parseFromString(html, 'text/html');
	var all=d.getElementsByTagName('*');
	for (var i=0;i<all.length;i++)
		for (var j=0;j<EditorAddressAttributes.length;j++)
		{
			var name=EditorAddressAttributes[j], value=all[i].getAttribute(name);
			if (value==null || value.indexOf('{$')<0) continue;
			var shown=EditorExpand(value);
			if (shown==value) continue;
			all[i].setAttribute('data-qw-editor-'+name, value);
			all[i].setAttribute(name, shown);
		}
	return (d.doctype ? new XMLSerializer().serializeToString(d.doctype) : '')+d.documentElement.outerHTML;
}
// Undoes EditorExpandLabels in `root` (a copy of the edited document): an
// address the editor left as shown gets its label back.
function EditorRestoreLabels(root)
{
	for (var j=0;j<EditorAddressAttributes.length;j++)
	{
		var name=EditorAddressAttributes[j], kept='data-qw-editor-'+name;
		var marked=root.querySelectorAll('['+kept+']');
		for (var i=0;i<marked.length;i++)
		{
			var label=marked[i].getAttribute(kept), shown=EditorExpand(label);
			if (marked[i].getAttribute(name)==shown) marked[i].setAttribute(name, label);
			marked[i].removeAttribute(kept);
		}
	}
}

// The edited document's markup as it is stored: the whole document's
// (`whole`) or its body's.
function EditorMarkup(whole)
{
	var d=EditorDocument();
	if (!d.documentElement) return '';
	var root=d.documentElement.cloneNode(true);
	EditorRestoreLabels(root);
	if (whole) return root.innerHTML;
	var body=root.querySelector('body');
	return body ? body.innerHTML : '';
}

// A whole document's text before its document element (blanks, the
// doctype, comments and conditional comments, processing instructions), and
// the <html> start tag that follows it ('' when none does).
function EditorPrologue(html)
{
	var i=0, n=html.length, end;
	for (;;)
	{
		while (i<n && /\s/.test(html.charAt(i))) i++;
		if (html.substr(i,4)=='<!--') end=html.indexOf('-->',i+4), end=end<0 ? -1 : end+3;
		else if (html.substr(i,2)=='<!' || html.substr(i,2)=='<?') end=html.indexOf('>',i), end=end<0 ? -1 : end+1;
		else break;
		if (end<0) break;
		i=end;
	}
	var tag=/^<html(?=[\s>\/])[^>]*>/i.exec(html.substr(i));
	return {text: html.substr(0,i), start: tag ? tag[0] : ''};
}

// The text as it stands: the given text itself until the design view is
// edited (a template keeps every byte it was given); after an edit the
// document, re-serialised with its labels given back, behind the given
// text's own prologue and start tag, which no document element's inner HTML
// holds.
function EditorHtml()
{
	if (CurrMode!='EDIT') return document.getElementById('EditorSource').value;
	if (!EditorChanged) return EditorText;
	if (!EditorWhole) return EditorMarkup(false);
	var p=EditorPrologue(EditorText), inner=EditorMarkup(true);
	return p.text+(p.start ? p.start+inner+'</html>' : inner);
}

function EditorEdited()
{
	EditorChanged=true;
	EditorSync();
}

// Copies what is on screen into the form field.
function EditorSync()
{
	var f=EditorField();
	if (f) f.value=EditorHtml();
}

function EditorShow(html)
{
	EditorWhole=/<(html|head|body)[\s>]/i.test(html);
	EditorText=html;
	EditorChanged=false;
	var d=EditorDocument();
	d.open();
	d.write(EditorExpandLabels(EditorWhole ? html : '<html><head></head><body>'+html+'</body></html>'));
	d.close();
	d.designMode='on';
	d.addEventListener('input', EditorEdited);
	d.addEventListener('keyup', EditorSync);
	d.addEventListener('blur', EditorSync);
}

function EditorCommand(cmd)
{
	if (CurrMode!='EDIT') return;
	var d=EditorDocument(), value=null;
	if (cmd=='createLink')
	{
		value=prompt('链接地址:', 'http://');
		if (!value) return;
	}
	d.execCommand(cmd, false, value);
	frames['QW_EditArea'].focus();
	EditorEdited();
}

// Design mode and source view, in turn.
function EditorSwitchMode()
{
	var source=document.getElementById('EditorSource'), area=document.getElementById('QW_EditArea');
	var button=document.getElementById('EditorModeButton');
	if (CurrMode=='EDIT')
	{
		source.value=EditorHtml();
		CurrMode='CODE';
		area.style.display='none';
		source.style.display='block';
		button.textContent='设计';
	}
	else
	{
		CurrMode='EDIT';
		source.style.display='none';
		area.style.display='block';
		button.textContent='源代码';
		EditorShow(source.value);
	}
	EditorSync();
}

(function ()
{
	var buttons=document.querySelectorAll('#EditorBar button[data-command]');
	for (var i=0;i<buttons.length;i++)
		buttons[i].addEventListener('mousedown', function (e)
		{
			e.preventDefault();
			EditorCommand(this.getAttribute('data-command'));
		});
	document.getElementById('EditorSource').addEventListener('input', EditorSync);
	var f=EditorField();
	EditorShow(f ? f.value : '');
})();
</script>
</body>
</html>
)";

}  // namespace

// Joins the fixed page parts around three script variables. The text to edit is not sent from
// here; the script fetches it from the parent form, so the page is the same whatever is being
// edited.
void Editor::render() {
  // As in the dialogs, nothing returns after the refusal, so the rest relies on this call ending
  // the request.
  if (!loggedIn()) services().refuse(Services::Refusal::Close);
  const std::string style = field("style");
  // A template (style 3) is shown with the site's address expanded: the
  // installation folder, the site as this server serves it to the console.
  std::string labels;
  // For other styles the list stays empty, and EditorExpandLabels then hands the text back without
  // parsing it.
  if (style == kTemplateStyle) {
    std::string dir = services().config("InstallDir");
    // The emptiness test must come first, because back() on an empty string is undefined. An empty
    // folder becomes "/", "/sub" becomes "/sub/", and "/sub/" stays.
    if (dir.empty() || dir.back() != '/') dir += '/';
    // One pair of label and value, in the shape EditorExpand walks through. With "/sub/", an
    // address {$GetSiteUrl}a.css is shown as /sub/a.css, and the label is given back when the text
    // is read if the address is still the one shown. An address changed in the editor is kept as
    // changed.
    labels = "['{$GetSiteUrl}','" + text::jsEncode(dir) + "']";
  }
  // The variables stand ahead of kScript because its last function runs at load and already needs
  // the field name and the labels. The request values are escaped for a quoted script string;
  // labels goes in as it is, because its variable part was escaped above. The first piece is made
  // a std::string so that the plus signs join text, which two plain character pointers cannot do.
  write(std::string(kHead) + "var EditorFieldName='" + text::jsEncode(field("ID")) + "';\nvar EditorStyle='" +
        text::jsEncode(style) + "';\nvar EditorSiteLabels=[" + labels + "];\n" + kScript);
}

}  // namespace qw::site
