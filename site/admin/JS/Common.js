// Console client functions shared by the pages of every frame.

// A value placed in a query string by hand: the characters that would end
// or split the value are escaped; the rest is left for the browser, which
// encodes it in the page's character set.
function ConsoleQueryValue(s)
{
	return String(s == null ? '' : s).replace(/%/g, '%25').replace(/&/g, '%26').replace(/#/g, '%23').replace(/\+/g, '%2B');
}

// `url` resolved against `base` (this page when not given). Only the part
// before the query is resolved: the URL parser would write the query's
// Chinese text in UTF-8, where a navigation (location.href, window.open)
// writes it in the page's code page, which the pages that read it decode.
function ConsoleUrl(url, base)
{
	url = String(url);
	var q = url.indexOf('?');
	if (q < 0) return new URL(url, base || document.location.href).href;
	var u = new URL(url.substring(0, q), base || document.location.href);
	u.search = '';
	u.hash = '';
	return u.href + url.substring(q);
}

// Opens `url` (a console page that changes rows or files: a delete, an
// approval, a move...) in `win` (this window when not given) by posting an
// empty form to it: such a page runs for a POST only, so that no link,
// picture or typed address can set it off. The query keeps its
// parameters, resolved as ConsoleUrl resolves them.
function ConsolePost(url, win)
{
	win = win || window;
	var doc = win.document;
	var form = doc.createElement('form');
	form.method = 'post';
	form.acceptCharset = 'GB18030';
	form.action = ConsoleUrl(url, doc.location.href);
	form.style.display = 'none';
	(doc.body || doc.documentElement).appendChild(form);
	form.submit();
}

// The onclick of a link to a page that changes state:
// <a href="Del.asp?ID=3" onclick="return ConsolePostLink(this, 'question?')">.
// Asks `question` (when given), then posts to the link's address in the
// window it names (its target, or its own window); never follows the link.
function ConsolePostLink(a, question)
{
	if (question && !confirm(question)) return false;
	var win = window;
	var name = a.target;
	if (name && name != '_self')
	{
		if (name == '_top') win = top;
		else if (name == '_parent') win = parent;
		else win = ConsoleFrameNamed(name) || window;
	}
	ConsolePost(ConsoleUrl(a.getAttribute('href'), a.ownerDocument.location.href), win);
	return false;
}

// The console frame called `name` (MainFrame, BottomFrame, a list's inner
// frame), searched from the console's frameset down; null when none is.
function ConsoleFrameNamed(name)
{
	function find(w)
	{
		try
		{
			if (w.frames[name]) return w.frames[name];
			for (var i = 0; i < w.frames.length; i++) { var f = find(w.frames[i]); if (f) return f; }
		}
		catch (e) {}
		return null;
	}
	return find(ConsoleTop());
}

// The console's frameset window (the one that holds "MainFrame").
function ConsoleTop()
{
	var w = window;
	while (w.parent && w.parent != w)
	{
		try { if (w.parent.frames['MainFrame']) return w.parent; } catch (e) { break; }
		w = w.parent;
	}
	return top;
}

// A menu entry was clicked: mark it, open its page (relative to the menu
// page) in MainFrame and set the bottom toolbar. Without a page MainFrame
// stays (a page that only changes its toolbar); without a symbol too, only
// the mark moves (a menu group's caption).
function SelectObjItem(Obj, OpStr, ButtonSymbol, Page)
{
	var doc = Obj && Obj.ownerDocument ? Obj.ownerDocument : document;
	if (Obj && Obj.classList)
	{
		var marked = doc.querySelectorAll('.MenuItemSelected');
		for (var i = 0; i < marked.length; i++) marked[i].classList.remove('MenuItemSelected');
		Obj.classList.add('MenuItemSelected');
	}
	if (!Page && !ButtonSymbol) return;
	var frames = ConsoleTop().frames;
	// A group's caption passes no page: the main frame stays as it is.
	if (Page) frames['MainFrame'].location.href = ConsoleUrl(Page);
	var toolbar = new URL('Split.asp', ConsoleTop().location.href).href;
	frames['BottomFrame'].location.href = toolbar + '?ButtonSymbol=' + ConsoleQueryValue(ButtonSymbol) + '&OpStr=' + ConsoleQueryValue(OpStr);
}

// Opens Url in a centred dialog window of Width by Height pixels whose
// opener is OpenerWin (its address is resolved against that window).
function OpenWindow(Url, Width, Height, OpenerWin)
{
	var owner = OpenerWin || window;
	var left = Math.max(0, Math.round((screen.availWidth - Width) / 2));
	var topPos = Math.max(0, Math.round((screen.availHeight - Height) / 2));
	var features = 'width=' + Width + ',height=' + Height + ',left=' + left + ',top=' + topPos +
		',resizable=yes,scrollbars=no,status=no,toolbar=no,menubar=no,location=no';
	var win = owner.open(Url, '', features);
	if (win) win.focus();
	return win;
}

// Opens a small dialog and puts its answer into Field. The dialog answers
// by calling window.opener.SetDialogValue(value) (or by setting its own
// returnValue before it closes).
function OpenThenSetValue(Url, Width, Height, Win, Field)
{
	var owner = Win || window;
	owner.SetDialogValue = function (v) { if (Field && v != null) Field.value = v; };
	var dlg = OpenWindow(Url, Width, Height, owner);
	if (!dlg) return;
	var timer = setInterval(function ()
	{
		try
		{
			if (dlg.returnValue != null && dlg.returnValue !== '') owner.SetDialogValue(dlg.returnValue);
		}
		catch (e) {}
		if (dlg.closed) clearInterval(timer);
	}, 300);
}

// Warns when Obj does not hold a number; Name is the field as the user
// knows it.
function CheckNumber(Obj, Name)
{
	if (!Obj) return true;
	var v = String(Obj.value).replace(/^\s+|\s+$/g, '');
	if (v == '' || !isNaN(Number(v))) return true;
	alert(Name + '必须是数字!');
	Obj.value = '';
	try { Obj.focus(); } catch (e) {}
	return false;
}

// Warns when Obj does not hold a name fit for one directory: not empty,
// none of \ / : * ? " < > | (nor their full-width forms), not dots only.
// Name is the field as the user knows it.
function CheckEnglishStr(Obj, Name)
{
	if (!Obj) return true;
	var v = String(Obj.value).replace(/^\s+|\s+$/g, '');
	if (v != '' && !/[\\\/:*?"<>|：？“”]/.test(v) && !/^\.+$/.test(v)) return true;
	alert(Name + '不能为空,也不能带\\/:*?"<>|等特殊符号!');
	try { Obj.focus(); } catch (e) {}
	return false;
}

// True when the file name Name ends with "." and Ext (any case).
function IsExt(Name, Ext)
{
	var v = String(Name == null ? '' : Name).replace(/^\s+|\s+$/g, '');
	var dot = v.lastIndexOf('.');
	return dot > 0 && v.substring(dot + 1).toLowerCase() == String(Ext).toLowerCase();
}

// Warns when Obj holds a comma, which no value of a label or snippet
// definition may hold (the definition is split at every comma). Name is the
// field as the user knows it. One value is warned about once: the field
// keeps it in BadCharWarned (a form check that already warned sets it too).
function CheckBadChar(Obj, Name)
{
	if (!Obj || String(Obj.value).indexOf(',') < 0) return true;
	if (Obj.BadCharWarned === Obj.value) return false;
	Obj.BadCharWarned = Obj.value;
	alert(Name + '中不能含有逗号(,)!');
	try { Obj.focus(); } catch (e) {}
	return false;
}

// Checks the information block of a snippet form (form.JSName,
// form.JSFileName): a name, a file name fit for a file and ending ".js".
function CheckSnippetInfo(form)
{
	if (String(form.JSName.value).replace(/^\s+|\s+$/g, '') == '')
	{
		alert('请输入JS名称!');
		form.JSName.focus();
		return false;
	}
	if (String(form.JSFileName.value).replace(/^\s+|\s+$/g, '') == '')
	{
		alert('请输入JS文件名');
		form.JSFileName.focus();
		return false;
	}
	if (!CheckEnglishStr(form.JSFileName, 'JS文件名')) return false;
	if (!IsExt(form.JSFileName.value, 'JS'))
	{
		alert('JS文件名的扩展名必须是.js');
		try { form.JSFileName.focus(); } catch (e) {}
		return false;
	}
	return true;
}

// Whether s is made of decimal digits only (a postal code, a number field).
function is_number(s)
{
	return /^[0-9]+$/.test(String(s == null ? '' : s));
}

// Whether s has the form of a mail address.
function is_email(s)
{
	return /^[^@\s"'<>,;]+@[^@\s"'<>,;]+\.[^@\s"'<>,;.]+$/.test(String(s == null ? '' : s));
}

// The value a form field posts: a checkbox as "true" or "false", a radio
// group as its checked value ("" when none is), a select as its chosen
// value; null when the form has no field `name`.
function FormFieldValue(form, name)
{
	var el = form.elements[name];
	if (!el) return null;
	if (el.type == 'checkbox') return el.checked ? 'true' : 'false';
	if (el.length != null && el.tagName != 'SELECT')
	{
		for (var i = 0; i < el.length; i++) if (el[i].checked) return el[i].value;
		return '';
	}
	return el.value;
}

// The item forms' keyword box: adds a chosen keyword to the box ("|"
// between keywords); "Clean" empties it.
function InsertKeyWords(box, value)
{
	if (value == '') return;
	if (value == 'Clean') { box.value = ''; return; }
	var words = box.value == '' ? [] : box.value.split('|');
	for (var i = 0; i < words.length; i++) if (words[i] == value) return;
	words.push(value);
	box.value = words.join('|');
}

// The HTML in the item form's editor frame `frameName`; null while the
// editor shows its code or cannot be read.
function ItemEditorText(frameName)
{
	try
	{
		var w = window.frames[frameName];
		var area = w.frames['QW_EditArea'] || w.document.getElementById('QW_EditArea').contentWindow;
		if (w.CurrMode == 'CODE') return null;
		return area.document.body.innerHTML;
	}
	catch (e) { return null; }
}
