// The download browser's functions (DownLoad/Down_Main.asp). The browser
// writes ClassID, ParentID, Page, KeyWord, SearchParam, CutCopyPower,
// TempStr, ShowDetail and DisplayMode before this script; folder entries
// carry FolderID, download entries DownID (SelectElement.js
// keeps the selection). The bottom toolbar calls CreateNews, Edit and Delete
// with 'DownLoad/'; the left panel calls Comment, CreateFolder, CreateNews,
// Edit and Delete. Addresses are resolved against this page, also when
// another frame calls.

function DownUrl(url) { return new URL(url, document.location.href).href; }
function DownGo(url) { location.href = DownUrl(url); }
function DownFrames() { return ConsoleTop().frames; }
function DownQ(s) { return ConsoleQueryValue(s); }

function DownToolbar(symbol, folder, opStr)
{
	var f = DownFrames();
	if (!f['BottomFrame']) return;
	f['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href + '?ButtonSymbol=' +
		DownQ(symbol) + '&FolderID=' + DownQ(folder || '') + '&OpStr=' + DownQ(opStr || '');
}

function DownLeft(query)
{
	try { DownFrames()['LeftFrame'].frames['LeftInfoFrame'].location.href = DownUrl('Down_Left.asp?' + query); }
	catch (e) {}
}

function DownList() { return 'Down_Main.asp?ID=' + DownQ(ClassID) + '&DisplayMode=' + DownQ(DisplayMode); }

// A dialog page of the channel in a window of its own (its answers close
// that window); the list reloads once it closes.
function DownDialog(url, width, height)
{
	var w = OpenWindow(DownUrl(url), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function SendToLeftFrame()
{
	if (ShowDetail != '1') return;
	var a = SelectedValues('DownID'), f = SelectedValues('FolderID');
	if (a.length) DownLeft('Type=1&ID=' + DownQ(a[0]));
	else if (f.length) DownLeft('Type=0&ID=' + DownQ(f[0]));
}

function OpenTheFolder(id)
{
	if (id == null || id == '') return;
	DownToolbar(id == '0' ? 'Disabled' : 'ViewDownFolder', id, id == '0' ? '下载管理 >> <font color=red>浏览频道</font>' : '');
	if (ShowDetail == '1') DownLeft('StatusFlag=1&Type=' + (id == '0' ? '-1' : '0') + '&ID=' + DownQ(id));
	DownGo('Down_Main.asp?ID=' + DownQ(id) + '&DisplayMode=' + DownQ(DisplayMode));
}

function ChangeUp()
{
	if (ClassID == '0') return;
	OpenTheFolder(ParentID == '' ? '0' : ParentID);
}

function ChangeDisplayMode(url) { DownGo(url); }

function ViewDown(id) { OpenWindow(DownUrl('Down_View.asp?DownID=' + DownQ(id)), 800, 600); }

function ViewByVerific(v)
{
	DownGo('Down_Main.asp?ID=' + DownQ(ClassID) + '&VerificTF=' + v + '&DisplayMode=' + DownQ(DisplayMode));
}

function DownBack() { return '&DisplayMode=' + DownQ(DisplayMode) + '&Page=' + DownQ(Page); }

function CreateFolder()
{
	DownDialog('Down_CreateFolder.asp?FolderID=' + DownQ(ClassID), 560, 460);
}

function CreateNews(path)
{
	if (ClassID == '0') { alert('请先进入一个栏目，再添加下载!'); return; }
	DownToolbar('AddDown', ClassID, '下载管理 >> <font color=red>添加下载</font>');
	DownGo('Down_Add.asp?Action=Add&FolderID=' + DownQ(ClassID) + DownBack().replace('&Page=', '&page='));
}

function DownEdit(id)
{
	DownToolbar('AddDown', ClassID, '下载管理 >> <font color=red>修改下载</font>');
	DownGo('Down_Add.asp?Action=Edit&DownID=' + DownQ(id) + '&page=' + DownQ(Page) + '&DisplayMode=' +
		DownQ(DisplayMode) + '&' + SearchParam);
}

// The download channel offers no folder edit.
function DownFolderEdit(id) { alert('下载目录不能修改!'); }

// Edit('Folder') edits the selected folder; any other call the selected
// article, or else the selected folder.
function Edit(what)
{
	var a = SelectedValues('DownID'), f = SelectedValues('FolderID');
	if (what != 'Folder' && a.length) { DownEdit(a[0]); return; }
	if (f.length) { DownFolderEdit(f[0]); return; }
	alert(what == 'Folder' ? '请选择要修改的栏目!' : '请选择要修改的下载!');
}

function Delete(what)
{
	var a = SelectedIDs('DownID'), f = SelectedIDs('FolderID');
	if (what != 'Folder' && a != '')
	{
		if (confirm('确定删除选中的下载吗?'))
			DownGo('Down_Del.asp?DownID=' + DownQ(a) + DownBack() + '&' + SearchParam);
		return;
	}
	if (f != '')
	{
		if (confirm('删除栏目将同时删除它的下级栏目和其中的下载,确定删除吗?'))
			DownGo('Down_FolderDel.asp?FolderID=' + DownQ(f) + DownBack());
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的栏目!' : '请选择要删除的下载!');
}

function Comment()
{
	var a = SelectedValues('DownID');
	try { ConsoleTop().CommonComment.FromUrl = location.href; } catch (e) {}
	DownGo('Down_CommentMain.asp?ClassID=' + DownQ(ClassID) + '&InfoID=' + DownQ(a.length ? a[0] : ''));
}

// Only articles join word snippets.
function AddToJS() { alert('只有文章可以加入自由JS!'); }

function Verific(v)
{
	var a = SelectedIDs('DownID');
	if (a == '') { alert(v == 1 ? '请选择要审核的下载!' : '请选择要取消审核的下载!'); return; }
	DownGo('Down_Verific.asp?Value=' + v + '&DownID=' + DownQ(a) + DownBack() + '&' + SearchParam);
}

// The console's clipboard (CommonCopyCut on the frameset window).
function DownClipboard() { try { return ConsoleTop().CommonCopyCut; } catch (e) { return null; } }

function DownKeep(type)
{
	var c = DownClipboard();
	if (!c || CutCopyPower != 'True') return;
	var f = SelectedIDs('FolderID'), a = SelectedIDs('DownID');
	if (f == '' && a == '') { alert('请选择要' + (type == 1 ? '剪切' : '复制') + '的栏目或下载!'); return; }
	c.ChannelID = 2; c.PasteTypeID = type; c.SourceFolderID = ClassID;
	c.FolderID = f == '' ? '0' : f; c.ContentID = a == '' ? '0' : a;
}

function Cut() { DownKeep(1); }
function Copy() { DownKeep(2); }

// Pastes into `dest` (the folder shown when none is given).
function Paste(dest)
{
	var c = DownClipboard();
	if (!c || CutCopyPower != 'True') return;
	if (c.PasteTypeID == 0 || c.ChannelID != 2) { alert('剪贴板中没有下载或栏目!'); return; }
	var url = 'Down_Paste.asp?PasteTypeID=' + c.PasteTypeID + '&DestFolderID=' + DownQ(dest || ClassID) +
		'&SourceFolderID=' + DownQ(c.SourceFolderID) + '&FolderID=' + DownQ(c.FolderID) + '&ContentID=' +
		DownQ(c.ContentID) + DownBack();
	if (c.PasteTypeID == 1) { c.ChannelID = 0; c.PasteTypeID = 0; c.SourceFolderID = 0; c.FolderID = '0'; c.ContentID = '0'; }
	DownGo(url);
}

var ContextMenuItems = function (entry)
{
	var clip = CutCopyPower == 'True';
	var c = DownClipboard();
	var full = !!(c && c.PasteTypeID != 0 && c.ChannelID == 2);
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
	{
		var id = entry.getAttribute('FolderID');
		return [['打开栏目', function () { OpenTheFolder(id); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴到此栏目', function () { Paste(id); }, !clip || !full], '-',
			['修改栏目', function () { Edit('Folder'); }], ['删除栏目', function () { Delete('Folder'); }]];
	}
	if (entry && entry.getAttribute('DownID'))
		return [['修改下载', function () { Edit(''); }], ['删除下载', function () { Delete(''); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
	return [['添加' + TempStr, CreateFolder], ['添加下载', function () { CreateNews(''); }, ClassID == '0'], '-',
		['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
};

// The hover box of an entry with tips (the download list shows none).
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
