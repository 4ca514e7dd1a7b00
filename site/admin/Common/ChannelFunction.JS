// The channel browsers' functions (<prefix>Main.asp), for a channel whose
// own script (DownFunction.JS) describes it in the object ChannelPage
// before it loads this one: prefix ("Down_"), key (the entries' key
// attribute and the pages' key field, "DownID"), viewKey (the preview's key
// field), channel (the clipboard's channel number), word ("下载"), area
// ("下载管理"), folderSymbol and addSymbol (toolbar modes), folderEdit (the
// folder edit page after the prefix, or "" for none). The browser writes
// ClassID, ParentID, Page, KeyWord, SearchParam, CutCopyPower, TempStr,
// ShowDetail and DisplayMode before these scripts; folder entries carry
// FolderID, items the key attribute (SelectElement.js keeps the
// selection). The bottom toolbar calls CreateNews, Edit and Delete; the left
// panel calls Comment, CreateFolder, CreateNews, Edit and Delete.
// Addresses are resolved against this page, also when another frame calls.

function ChannelUrl(url) { return new URL(url, document.location.href).href; }
function ChannelGo(url) { location.href = ChannelUrl(url); }
function ChannelFrames() { return ConsoleTop().frames; }
function ChannelQ(s) { return ConsoleQueryValue(s); }

function ChannelToolbar(symbol, folder, opStr)
{
	var f = ChannelFrames();
	if (!f['BottomFrame']) return;
	f['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href + '?ButtonSymbol=' +
		ChannelQ(symbol) + '&FolderID=' + ChannelQ(folder || '') + '&OpStr=' + ChannelQ(opStr || '');
}

function ChannelLeft(query)
{
	try { ChannelFrames()['LeftFrame'].frames['LeftInfoFrame'].location.href = ChannelUrl(ChannelPage.prefix + 'Left.asp?' + query); }
	catch (e) {}
}

function ChannelList() { return ChannelPage.prefix + 'Main.asp?ID=' + ChannelQ(ClassID) + '&DisplayMode=' + ChannelQ(DisplayMode); }

// A dialog page of the channel in a window of its own (its answers close
// that window); the list reloads once it closes.
function ChannelDialog(url, width, height)
{
	var w = OpenWindow(ChannelUrl(url), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function SendToLeftFrame()
{
	if (ShowDetail != '1') return;
	var a = SelectedValues(ChannelPage.key), f = SelectedValues('FolderID');
	if (a.length) ChannelLeft('Type=1&ID=' + ChannelQ(a[0]));
	else if (f.length) ChannelLeft('Type=0&ID=' + ChannelQ(f[0]));
}

function OpenTheFolder(id)
{
	if (id == null || id == '') return;
	ChannelToolbar(id == '0' ? 'Disabled' : ChannelPage.folderSymbol, id, id == '0' ? ChannelPage.area + ' >> <font color=red>浏览频道</font>' : '');
	if (ShowDetail == '1') ChannelLeft('StatusFlag=1&Type=' + (id == '0' ? '-1' : '0') + '&ID=' + ChannelQ(id));
	ChannelGo(ChannelPage.prefix + 'Main.asp?ID=' + ChannelQ(id) + '&DisplayMode=' + ChannelQ(DisplayMode));
}

function ChangeUp()
{
	if (ClassID == '0') return;
	OpenTheFolder(ParentID == '' ? '0' : ParentID);
}

function ChangeDisplayMode(url) { ChannelGo(url); }

function ChannelView(id) { OpenWindow(ChannelUrl(ChannelPage.prefix + 'View.asp?' + ChannelPage.viewKey + '=' + ChannelQ(id)), 800, 600); }

function ViewByVerific(v)
{
	ChannelGo(ChannelPage.prefix + 'Main.asp?ID=' + ChannelQ(ClassID) + '&VerificTF=' + v + '&DisplayMode=' + ChannelQ(DisplayMode));
}

function ChannelBack() { return '&DisplayMode=' + ChannelQ(DisplayMode) + '&Page=' + ChannelQ(Page); }

function CreateFolder()
{
	ChannelDialog(ChannelPage.prefix + 'CreateFolder.asp?FolderID=' + ChannelQ(ClassID), 560, 460);
}

function CreateNews(path)
{
	if (ClassID == '0') { alert('请先进入一个栏目，再添加' + ChannelPage.word + '!'); return; }
	ChannelToolbar(ChannelPage.addSymbol, ClassID, ChannelPage.area + ' >> <font color=red>添加' + ChannelPage.word + '</font>');
	ChannelGo(ChannelPage.prefix + 'Add.asp?Action=Add&FolderID=' + ChannelQ(ClassID) + ChannelBack().replace('&Page=', '&page='));
}

function ChannelEdit(id)
{
	ChannelToolbar(ChannelPage.addSymbol, ClassID, ChannelPage.area + ' >> <font color=red>修改' + ChannelPage.word + '</font>');
	ChannelGo(ChannelPage.prefix + 'Add.asp?Action=Edit&' + ChannelPage.key + '=' + ChannelQ(id) + '&page=' + ChannelQ(Page) + '&DisplayMode=' +
		ChannelQ(DisplayMode) + '&' + SearchParam);
}

// A channel without a folder edit page says so.
function ChannelFolderEdit(id)
{
	if (!ChannelPage.folderEdit) { alert(ChannelPage.word + '目录不能修改!'); return; }
	ChannelDialog(ChannelPage.prefix + ChannelPage.folderEdit + '?FolderID=' + ChannelQ(id), 560, 460);
}

// Edit('Folder') edits the selected folder; any other call the selected
// article, or else the selected folder.
function Edit(what)
{
	var a = SelectedValues(ChannelPage.key), f = SelectedValues('FolderID');
	if (what != 'Folder' && a.length) { ChannelEdit(a[0]); return; }
	if (f.length) { ChannelFolderEdit(f[0]); return; }
	alert(what == 'Folder' ? '请选择要修改的栏目!' : '请选择要修改的' + ChannelPage.word + '!');
}

function Delete(what)
{
	var a = SelectedIDs(ChannelPage.key), f = SelectedIDs('FolderID');
	if (what != 'Folder' && a != '')
	{
		if (confirm('确定删除选中的' + ChannelPage.word + '吗?'))
			ChannelGo(ChannelPage.prefix + 'Del.asp?' + ChannelPage.key + '=' + ChannelQ(a) + ChannelBack() + '&' + SearchParam);
		return;
	}
	if (f != '')
	{
		if (confirm('删除栏目将同时删除它的下级栏目和其中的' + ChannelPage.word + ',确定删除吗?'))
			ChannelGo(ChannelPage.prefix + 'FolderDel.asp?FolderID=' + ChannelQ(f) + ChannelBack());
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的栏目!' : '请选择要删除的' + ChannelPage.word + '!');
}

function Comment()
{
	var a = SelectedValues(ChannelPage.key);
	try { ConsoleTop().CommonComment.FromUrl = location.href; } catch (e) {}
	ChannelGo(ChannelPage.prefix + 'CommentMain.asp?ClassID=' + ChannelQ(ClassID) + '&InfoID=' + ChannelQ(a.length ? a[0] : ''));
}

// Only articles join word snippets.
function AddToJS() { alert('只有文章可以加入自由JS!'); }

function Verific(v)
{
	var a = SelectedIDs(ChannelPage.key);
	if (a == '') { alert(v == 1 ? '请选择要审核的' + ChannelPage.word + '!' : '请选择要取消审核的' + ChannelPage.word + '!'); return; }
	ChannelGo(ChannelPage.prefix + 'Verific.asp?Value=' + v + '&' + ChannelPage.key + '=' + ChannelQ(a) + ChannelBack() + '&' + SearchParam);
}

// The console's clipboard (CommonCopyCut on the frameset window).
function ChannelClipboard() { try { return ConsoleTop().CommonCopyCut; } catch (e) { return null; } }

function ChannelKeep(type)
{
	var c = ChannelClipboard();
	if (!c || CutCopyPower != 'True') return;
	var f = SelectedIDs('FolderID'), a = SelectedIDs(ChannelPage.key);
	if (f == '' && a == '') { alert('请选择要' + (type == 1 ? '剪切' : '复制') + '的栏目或' + ChannelPage.word + '!'); return; }
	c.ChannelID = ChannelPage.channel; c.PasteTypeID = type; c.SourceFolderID = ClassID;
	c.FolderID = f == '' ? '0' : f; c.ContentID = a == '' ? '0' : a;
}

function Cut() { ChannelKeep(1); }
function Copy() { ChannelKeep(2); }

// Pastes into `dest` (the folder shown when none is given).
function Paste(dest)
{
	var c = ChannelClipboard();
	if (!c || CutCopyPower != 'True') return;
	if (c.PasteTypeID == 0 || c.ChannelID != ChannelPage.channel) { alert('剪贴板中没有' + ChannelPage.word + '或栏目!'); return; }
	var url = ChannelPage.prefix + 'Paste.asp?PasteTypeID=' + c.PasteTypeID + '&DestFolderID=' + ChannelQ(dest || ClassID) +
		'&SourceFolderID=' + ChannelQ(c.SourceFolderID) + '&FolderID=' + ChannelQ(c.FolderID) + '&ContentID=' +
		ChannelQ(c.ContentID) + ChannelBack();
	if (c.PasteTypeID == 1) { c.ChannelID = 0; c.PasteTypeID = 0; c.SourceFolderID = 0; c.FolderID = '0'; c.ContentID = '0'; }
	ChannelGo(url);
}

var ContextMenuItems = function (entry)
{
	var clip = CutCopyPower == 'True';
	var c = ChannelClipboard();
	var full = !!(c && c.PasteTypeID != 0 && c.ChannelID == ChannelPage.channel);
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
	{
		var id = entry.getAttribute('FolderID');
		return [['打开栏目', function () { OpenTheFolder(id); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴到此栏目', function () { Paste(id); }, !clip || !full], '-',
			['修改栏目', function () { Edit('Folder'); }], ['删除栏目', function () { Delete('Folder'); }]];
	}
	if (entry && entry.getAttribute(ChannelPage.key))
		return [['修改' + ChannelPage.word, function () { Edit(''); }], ['删除' + ChannelPage.word, function () { Delete(''); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
	return [['添加' + TempStr, CreateFolder], ['添加' + ChannelPage.word, function () { CreateNews(''); }, ClassID == '0'], '-',
		['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
};

// The hover box of an entry with tips (its tips table and its thumbnail).
function show(tips, on, url)
{
	var box = document.getElementById('mytips');
	if (!box) return;
	if (!on) { box.style.display = 'none'; return; }
	box.innerHTML = '';
	var holder = document.createElement('div');
	holder.innerHTML = tips || '';
	if (url)
	{
		var img = document.createElement('img');
		img.src = url; img.style.maxWidth = '120px'; img.style.maxHeight = '90px'; img.border = 0;
		box.appendChild(img);
	}
	box.appendChild(holder);
	box.style.height = 'auto';
	var e = window.event;
	box.style.left = ((e ? e.clientX : 0) + 12 + document.body.scrollLeft) + 'px';
	box.style.top = ((e ? e.clientY : 0) + 12 + document.body.scrollTop) + 'px';
	box.style.display = '';
}
