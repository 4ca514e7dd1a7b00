// The picture group form's functions (Picture/Picture_Add.asp, form
// PictureForm). The page declares PicUrls (the group's pictures, entries
// "name|address" joined by "|||") before this script; the list PicUrl holds
// one option per picture (text: the name, value: the address). The editor
// frame copies its text into the hidden field Content as it changes;
// SubmitFun checks the form, writes the list into PicUrls and sends it (the
// form's submit handler, Ctrl+S and the bottom toolbar's ±£¥ÊÕº∆¨ all call it).

function PictureRow(id, shown)
{
	var r = document.getElementById(id);
	if (r) r.style.display = shown ? '' : 'none';
}

// The three tabs: Õº∆¨ºÚΩÈ the editor, …œ¥´Õº∆¨ the upload form, ∏ﬂº∂—°œÓ the options.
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
	var n = prompt('«Î ‰»ÎÕº∆¨√˚≥∆:', name || '');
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
	var url = prompt('«Î ‰»ÎÕº∆¨µÿ÷∑:', 'http://');
	if (url == null || url == '' || url == 'http://') return;
	var name = PictureAsk(url, url.substring(url.lastIndexOf('/') + 1));
	if (name == null) return;
	PictureList().options.add(PictureOption(name, url));
	PreViewPic(url);
}

function EditPicUrl()
{
	var list = PictureList();
	if (list.selectedIndex < 0) { alert('«Î—°‘Ò“™–ﬁ∏ƒµƒÕº∆¨!'); return; }
	var o = list.options[list.selectedIndex];
	var url = prompt('«Î ‰»ÎÕº∆¨µÿ÷∑:', o.value);
	if (url == null || url == '') return;
	var name = PictureAsk(url, o.text);
	if (name == null) return;
	o.value = url; o.text = name;
	PreViewPic(1);
}

function DelPicUrl()
{
	var list = PictureList();
	if (list.selectedIndex < 0) { alert('«Î—°‘Ò“™“∆≥˝µƒÕº∆¨!'); return; }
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
	if (url == null || url == '') { area.innerHTML = '<br><br><br>Õº∆¨‘§¿¿«¯'; return; }
	var img = document.createElement('img');
	img.referrerPolicy = 'no-referrer';  // a stored address: it gets no Referer of the console
	img.src = url; img.border = 0;
	area.appendChild(img);
}

function SubmitFun()
{
	var f = document.PictureForm;
	var text = ItemEditorText('PictureContent');
	if (text != null) f.Content.value = text;
	if (f.title.value.replace(/^\s+|\s+$/g, '') == '') { alert('«Î ‰»ÎÕº∆¨√˚≥∆!'); f.title.focus(); return false; }
	if (f.PhotoUrl.value.replace(/^\s+|\s+$/g, '') == '') { alert('«Î—°‘ÒÕº∆¨Àı¬‘Õº!'); f.PhotoUrl.focus(); return false; }
	var list = PictureList(), entries = [];
	for (var i = 0; i < list.options.length; i++)
		entries.push(PictureName(list.options[i].text) + '|' + list.options[i].value);
	f.PicUrls.value = entries.join('|||');
	var counters = [f.Hits, f.HitsByDay, f.HitsByWeek, f.HitsByMonth];
	for (var k = 0; k < counters.length; k++)
		if (counters[k] && counters[k].value != '' && isNaN(Number(counters[k].value))) { alert('Õº∆¨‰Ø¿¿ ˝±ÿ–Î « ˝◊÷!'); return false; }
	f.submit();
	return false;
}

if (window.addEventListener) window.addEventListener('load', FillPicUrls);
