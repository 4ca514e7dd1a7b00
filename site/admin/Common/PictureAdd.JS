// The picture group form's functions (Picture/Picture_Add.asp, form
// PictureForm). The page declares PicUrls (the group's pictures, entries
// "name|address" joined by "|||") before this script; the list PicUrl holds
// one option per picture (text: the name, value: the address). The editor
// frame copies its text into the hidden field Content as it changes;
// SubmitFun checks the form, writes the list into PicUrls and sends it (the
// form's submit handler, Ctrl+S and the bottom toolbar's ±£´æÍ¼Æ¬ all call it).

function PictureRow(id, shown)
{
	var r = document.getElementById(id);
	if (r) r.style.display = shown ? '' : 'none';
}

// The three tabs: Í¼Æ¬¼ò½é the editor, ÉÏ´«Í¼Æ¬ the upload form, ¸ß¼¶Ñ¡Ïî the options.
function ChangeFolder(cell)
{
	var tabs = [['ArticleList', 'ContentArea'], ['TPSC', 'TPSCArea'], ['GJXX', 'AttributeArea']];
	for (var i = 0; i < tabs.length; i++)
	{
		var on = tabs[i][0] == cell.id;
		var t = document.getElementById(tabs[i][0]);
		if (t) t.className = on ? 'Selected' : 'Default';
		PictureRow(tabs[i][1], on);
	}
}

function PictureList() { return document.PictureForm.PicUrl; }

function PictureOption(name, url)
{
	var o = document.createElement('option');
	o.text = name; o.value = url;
	return o;
}

// The entries of PicUrls into the list.
function FillPicUrls()
{
	var list = PictureList();
	if (!list || PicUrls == '') return;
	var entries = PicUrls.split('|||');
	for (var i = 0; i < entries.length; i++)
	{
		var at = entries[i].indexOf('|');
		if (at < 0) continue;
		list.options.add(PictureOption(entries[i].substring(0, at), entries[i].substring(at + 1)));
	}
}

// A picture name keeps no "|" (the list's separator).
function PictureName(name) { return String(name).replace(/\|/g, ''); }

function PictureAsk(url, name)
{
	var n = prompt('ÇëÊäÈëÍ¼Æ¬Ãû³Æ:', name || '');
	if (n == null) return null;
	return PictureName(n);
}

function AddPicUrl()
{
	var f = document.PictureForm;
	var waited = 0;
	var timer = setInterval(function ()
	{
		var url = f.TempPicUrl.value;
		if (url == '' && ++waited < 600) return;
		clearInterval(timer);
		if (url == '') return;
		f.TempPicUrl.value = '';
		var name = PictureAsk(url, url.substring(url.lastIndexOf('/') + 1));
		if (name == null) return;
		PictureList().options.add(PictureOption(name, url));
		PreViewPic(url);
	}, 300);
}

function AddPictureUrl()
{
	var url = prompt('ÇëÊäÈëÍ¼Æ¬µØÖ·:', 'http://');
	if (url == null || url == '' || url == 'http://') return;
	var name = PictureAsk(url, url.substring(url.lastIndexOf('/') + 1));
	if (name == null) return;
	PictureList().options.add(PictureOption(name, url));
	PreViewPic(url);
}

function EditPicUrl()
{
	var list = PictureList();
	if (list.selectedIndex < 0) { alert('ÇëÑ¡ÔñÒªÐÞ¸ÄµÄÍ¼Æ¬!'); return; }
	var o = list.options[list.selectedIndex];
	var url = prompt('ÇëÊäÈëÍ¼Æ¬µØÖ·:', o.value);
	if (url == null || url == '') return;
	var name = PictureAsk(url, o.text);
	if (name == null) return;
	o.value = url; o.text = name;
	PreViewPic(1);
}

function DelPicUrl()
{
	var list = PictureList();
	if (list.selectedIndex < 0) { alert('ÇëÑ¡ÔñÒªÒÆ³ýµÄÍ¼Æ¬!'); return; }
	list.remove(list.selectedIndex);
}

// Shows `what` (an address, or 1 for the list's chosen picture) in PicViewArea.
function PreViewPic(what)
{
	var url = what;
	if (what == 1)
	{
		var list = PictureList();
		if (list.selectedIndex < 0) return;
		url = list.options[list.selectedIndex].value;
	}
	var area = document.getElementById('PicViewArea');
	if (!area) return;
	area.innerHTML = '';
	if (url == null || url == '') { area.innerHTML = '<br><br><br>Í¼Æ¬Ô¤ÀÀÇø'; return; }
	var img = document.createElement('img');
	img.src = url; img.border = 0;
	area.appendChild(img);
}

// Adds a chosen keyword to the box ("|" between keywords); "Clean" empties it.
function InsertKeyWords(box, value)
{
	if (value == '') return;
	if (value == 'Clean') { box.value = ''; return; }
	var words = box.value == '' ? [] : box.value.split('|');
	for (var i = 0; i < words.length; i++) if (words[i] == value) return;
	words.push(value);
	box.value = words.join('|');
}

function PictureEditorText()
{
	try
	{
		var w = window.frames['PictureContent'];
		var area = w.frames['QW_EditArea'] || w.document.getElementById('QW_EditArea').contentWindow;
		if (w.CurrMode == 'CODE') return null;
		return area.document.body.innerHTML;
	}
	catch (e) { return null; }
}

function SubmitFun()
{
	var f = document.PictureForm;
	var text = PictureEditorText();
	if (text != null) f.Content.value = text;
	if (f.title.value.replace(/^\s+|\s+$/g, '') == '') { alert('ÇëÊäÈëÍ¼Æ¬Ãû³Æ!'); f.title.focus(); return false; }
	if (f.PhotoUrl.value.replace(/^\s+|\s+$/g, '') == '') { alert('ÇëÑ¡ÔñÍ¼Æ¬ËõÂÔÍ¼!'); f.PhotoUrl.focus(); return false; }
	var list = PictureList(), entries = [];
	for (var i = 0; i < list.options.length; i++)
		entries.push(PictureName(list.options[i].text) + '|' + list.options[i].value);
	f.PicUrls.value = entries.join('|||');
	var counters = [f.Hits, f.HitsByDay, f.HitsByWeek, f.HitsByMonth];
	for (var k = 0; k < counters.length; k++)
		if (counters[k] && counters[k].value != '' && isNaN(Number(counters[k].value))) { alert('Í¼Æ¬ä¯ÀÀÊý±ØÐëÊÇÊý×Ö!'); return false; }
	f.submit();
	return false;
}

if (window.addEventListener) window.addEventListener('load', FillPicUrls);
