// The download form's functions (DownLoad/Down_Add.asp, form DownForm).
// The editor frame copies its text into the hidden field Content as it
// changes; the address list DownUrl holds one option per address (text the
// name shown, value the address) and is filled from the page's variable
// DownUrls ("name|address" entries joined by "|||"); the keyword box and
// the editor text are JS/Common.js's. SubmitFun writes the
// list back into the field DownUrls in that form and sends the form (the
// form's submit handler, Ctrl+S and the bottom toolbar's 保存下载 call it).

function DownRow(id, shown)
{
	var r = document.getElementById(id);
	if (r) r.style.display = shown ? '' : 'none';
}

// The three tabs: 下载简介, 下载地址, 高级选项.
function ChangeFolder(cell)
{
	var tabs = [['ArticleList', 'ContentArea'], ['TPSC', 'TPSCArea'], ['GJXX', 'AttributeArea']];
	for (var i = 0; i < tabs.length; i++)
	{
		var on = tabs[i][0] == cell.id;
		document.getElementById(tabs[i][0]).className = on ? 'Selected' : 'Default';
		DownRow(tabs[i][1], on);
	}
}

// 0: the item's own address list; 1: one path on the mirror servers.
function SetFlagUrl(mode)
{
	DownRow('ServerArea', mode == 1);
	DownRow('DefaultArea', mode != 1);
}

function DownList() { return document.DownForm.DownUrl; }

function AddDownUrlEntry(name, address)
{
	var list = DownList();
	list.options.add(new Option(name, address));
	list.selectedIndex = list.options.length - 1;
}

// The name an address is shown with: its file name.
function DownUrlName(address)
{
	var s = address.replace(/[\/\\]+$/, '');
	return s.substring(Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\')) + 1) || address;
}

// The address just picked (the picker writes it into TempDownUrl).
function AddDownUrl()
{
	var f = document.DownForm;
	var tries = 0;
	var timer = setInterval(function ()
	{
		var v = f.TempDownUrl.value;
		if (v != '')
		{
			clearInterval(timer);
			f.TempDownUrl.value = '';
			AddDownUrlEntry(DownUrlName(v), v);
		}
		else if (++tries > 600) clearInterval(timer);
	}, 300);
}

function AddWBDownUrl()
{
	var address = prompt('请输入下载地址:', 'http://');
	if (address == null || address == '' || address == 'http://') return;
	var name = prompt('请输入地址名称:', DownUrlName(address));
	if (name == null) return;
	AddDownUrlEntry(name == '' ? DownUrlName(address) : name, address);
}

function EditDownUrl()
{
	var list = DownList();
	if (list.selectedIndex < 0) { alert('请选择要修改的地址!'); return; }
	var o = list.options[list.selectedIndex];
	var address = prompt('请输入下载地址:', o.value);
	if (address == null || address == '') return;
	var name = prompt('请输入地址名称:', o.text);
	if (name == null) return;
	o.value = address;
	o.text = name == '' ? DownUrlName(address) : name;
}

function DelDownUrl()
{
	var list = DownList();
	if (list.selectedIndex < 0) { alert('请选择要移除的地址!'); return; }
	list.remove(list.selectedIndex);
}

function SetPhotoUrl() { EditDownUrl(); }

// Adds a platform to DownPT ("/" between platforms), once.
function SetDownPT(platform)
{
	var box = document.DownForm.DownPT;
	var parts = box.value == '' ? [] : box.value.split('/');
	for (var i = 0; i < parts.length; i++) if (parts[i] == platform) return;
	parts.push(platform);
	box.value = parts.join('/');
}

function SubmitFun()
{
	var f = document.DownForm;
	var text = ItemEditorText('DownContent');
	if (text != null) f.Content.value = text;
	if (f.title.value == '') { alert('请输入下载名称!'); f.title.focus(); return false; }
	var list = DownList(), entries = [];
	for (var i = 0; i < list.options.length; i++) entries.push(list.options[i].text + '|' + list.options[i].value);
	f.DownUrls.value = entries.join('|||');
	if (f.DownSize.value != '' && isNaN(Number(f.DownSize.value))) { alert('文件大小必须是数字!'); return false; }
	f.submit();
	return false;
}

window.onload = function ()
{
	if (typeof DownUrls == 'undefined' || DownUrls == '' || !document.DownForm) return;
	var flag = document.DownForm.FlagUrl;
	if (flag && flag[1] && flag[1].checked) return;
	var entries = DownUrls.split('|||');
	for (var i = 0; i < entries.length; i++)
	{
		if (entries[i] == '') continue;
		var bar = entries[i].indexOf('|');
		if (bar < 0) AddDownUrlEntry(DownUrlName(entries[i]), entries[i]);
		else AddDownUrlEntry(entries[i].substring(0, bar), entries[i].substring(bar + 1));
	}
};
