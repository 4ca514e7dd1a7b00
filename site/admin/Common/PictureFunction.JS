// The picture browser's functions (Picture/Picture_Main.asp). The browser
// writes ClassID, ParentID, Page, KeyWord, SearchParam, CutCopyPower,
// TempStr, ShowDetail and DisplayMode before this script; folder entries
// carry FolderID, picture group entries PictureID and tips (SelectElement.js
// keeps the selection). The bottom toolbar calls CreateNews, Edit and Delete
// with 'Picture/'; the left panel calls Comment, CreateFolder, CreateNews,
// Edit and Delete. Addresses are resolved against this page, also when
// another frame calls.

function PictureUrl(url) { return new URL(url, document.location.href).href; }
function PictureGo(url) { location.href = PictureUrl(url); }
function PictureFrames() { return ConsoleTop().frames; }
function PictureQ(s) { return ConsoleQueryValue(s); }

function PictureToolbar(symbol, folder, opStr)
{
	var f = PictureFrames();
	if (!f['BottomFrame']) return;
	f['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href + '?ButtonSymbol=' +
		PictureQ(symbol) + '&FolderID=' + PictureQ(folder || '') + '&OpStr=' + PictureQ(opStr || '');
}

function PictureLeft(query)
{
	try { PictureFrames()['LeftFrame'].frames['LeftInfoFrame'].location.href = PictureUrl('Picture_Left.asp?' + query); }
	catch (e) {}
}

function PictureList() { return 'Picture_Main.asp?ID=' + PictureQ(ClassID) + '&DisplayMode=' + PictureQ(DisplayMode); }

// A dialog page of the channel in a window of its own (its answers close
// that window); the list reloads once it closes.
function PictureDialog(url, width, height)
{
	var w = OpenWindow(PictureUrl(url), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function SendToLeftFrame()
{
	if (ShowDetail != '1') return;
	var a = SelectedValues('PictureID'), f = SelectedValues('FolderID');
	if (a.length) PictureLeft('Type=1&ID=' + PictureQ(a[0]));
	else if (f.length) PictureLeft('Type=0&ID=' + PictureQ(f[0]));
}

function OpenTheFolder(id)
{
	if (id == null || id == '') return;
	PictureToolbar(id == '0' ? 'Disabled' : 'ViewPictureFolder', id, id == '0' ? '图片管理 >> <font color=red>浏览频道</font>' : '');
	if (ShowDetail == '1') PictureLeft('StatusFlag=1&Type=' + (id == '0' ? '-1' : '0') + '&ID=' + PictureQ(id));
	PictureGo('Picture_Main.asp?ID=' + PictureQ(id) + '&DisplayMode=' + PictureQ(DisplayMode));
}

function ChangeUp()
{
	if (ClassID == '0') return;
	OpenTheFolder(ParentID == '' ? '0' : ParentID);
}

function ChangeDisplayMode(url) { PictureGo(url); }

function ViewPicture(id) { OpenWindow(PictureUrl('Picture_View.asp?PictureID=' + PictureQ(id)), 800, 600); }

function ViewByVerific(v)
{
	PictureGo('Picture_Main.asp?ID=' + PictureQ(ClassID) + '&VerificTF=' + v + '&DisplayMode=' + PictureQ(DisplayMode));
}

function PictureBack() { return '&DisplayMode=' + PictureQ(DisplayMode) + '&Page=' + PictureQ(Page); }

function CreateFolder()
{
	PictureDialog('Picture_CreateFolder.asp?FolderID=' + PictureQ(ClassID), 560, 460);
}

function CreateNews(path)
{
	if (ClassID == '0') { alert('请先进入一个栏目，再添加图片!'); return; }
	PictureToolbar('AddPicture', ClassID, '图片管理 >> <font color=red>添加图片</font>');
	PictureGo('Picture_Add.asp?Action=Add&FolderID=' + PictureQ(ClassID) + PictureBack().replace('&Page=', '&page='));
}

function PictureEdit(id)
{
	PictureToolbar('AddPicture', ClassID, '图片管理 >> <font color=red>修改图片</font>');
	PictureGo('Picture_Add.asp?Action=Edit&PicID=' + PictureQ(id) + '&page=' + PictureQ(Page) + '&DisplayMode=' +
		PictureQ(DisplayMode) + '&' + SearchParam);
}

// The picture channel offers no folder edit.
function PictureFolderEdit(id) { alert('图片目录不能修改!'); }

// Edit('Folder') edits the selected folder; any other call the selected
// article, or else the selected folder.
function Edit(what)
{
	var a = SelectedValues('PictureID'), f = SelectedValues('FolderID');
	if (what != 'Folder' && a.length) { PictureEdit(a[0]); return; }
	if (f.length) { PictureFolderEdit(f[0]); return; }
	alert(what == 'Folder' ? '请选择要修改的栏目!' : '请选择要修改的图片!');
}

function Delete(what)
{
	var a = SelectedIDs('PictureID'), f = SelectedIDs('FolderID');
	if (what != 'Folder' && a != '')
	{
		if (confirm('确定删除选中的图片吗?'))
			PictureGo('Picture_Del.asp?PicID=' + PictureQ(a) + PictureBack() + '&' + SearchParam);
		return;
	}
	if (f != '')
	{
		if (confirm('删除栏目将同时删除它的下级栏目和其中的图片,确定删除吗?'))
			PictureGo('Picture_FolderDel.asp?FolderID=' + PictureQ(f) + PictureBack());
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的栏目!' : '请选择要删除的图片!');
}

function Comment()
{
	var a = SelectedValues('PictureID');
	try { ConsoleTop().CommonComment.FromUrl = location.href; } catch (e) {}
	PictureGo('Picture_CommentMain.asp?ClassID=' + PictureQ(ClassID) + '&InfoID=' + PictureQ(a.length ? a[0] : ''));
}

// Only articles join word snippets.
function AddToJS() { alert('只有图片可以加入自由JS!'); }

function Verific(v)
{
	var a = SelectedIDs('PictureID');
	if (a == '') { alert(v == 1 ? '请选择要审核的图片!' : '请选择要取消审核的图片!'); return; }
	PictureGo('Picture_Verific.asp?Value=' + v + '&PicID=' + PictureQ(a) + PictureBack() + '&' + SearchParam);
}

// The console's clipboard (CommonCopyCut on the frameset window).
function PictureClipboard() { try { return ConsoleTop().CommonCopyCut; } catch (e) { return null; } }

function PictureKeep(type)
{
	var c = PictureClipboard();
	if (!c || CutCopyPower != 'True') return;
	var f = SelectedIDs('FolderID'), a = SelectedIDs('PictureID');
	if (f == '' && a == '') { alert('请选择要' + (type == 1 ? '剪切' : '复制') + '的栏目或图片!'); return; }
	c.ChannelID = 2; c.PasteTypeID = type; c.SourceFolderID = ClassID;
	c.FolderID = f == '' ? '0' : f; c.ContentID = a == '' ? '0' : a;
}

function Cut() { PictureKeep(1); }
function Copy() { PictureKeep(2); }

// Pastes into `dest` (the folder shown when none is given).
function Paste(dest)
{
	var c = PictureClipboard();
	if (!c || CutCopyPower != 'True') return;
	if (c.PasteTypeID == 0 || c.ChannelID != 2) { alert('剪贴板中没有图片或栏目!'); return; }
	var url = 'Picture_Paste.asp?PasteTypeID=' + c.PasteTypeID + '&DestFolderID=' + PictureQ(dest || ClassID) +
		'&SourceFolderID=' + PictureQ(c.SourceFolderID) + '&FolderID=' + PictureQ(c.FolderID) + '&ContentID=' +
		PictureQ(c.ContentID) + PictureBack();
	if (c.PasteTypeID == 1) { c.ChannelID = 0; c.PasteTypeID = 0; c.SourceFolderID = 0; c.FolderID = '0'; c.ContentID = '0'; }
	PictureGo(url);
}

var ContextMenuItems = function (entry)
{
	var clip = CutCopyPower == 'True';
	var c = PictureClipboard();
	var full = !!(c && c.PasteTypeID != 0 && c.ChannelID == 2);
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
	{
		var id = entry.getAttribute('FolderID');
		return [['打开栏目', function () { OpenTheFolder(id); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴到此栏目', function () { Paste(id); }, !clip || !full], '-',
			['修改栏目', function () { Edit('Folder'); }], ['删除栏目', function () { Delete('Folder'); }]];
	}
	if (entry && entry.getAttribute('PictureID'))
		return [['修改图片', function () { Edit(''); }], ['删除图片', function () { Delete(''); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
	return [['添加' + TempStr, CreateFolder], ['添加图片', function () { CreateNews(''); }, ClassID == '0'], '-',
		['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
};

// The hover box of a picture group: its tips table and its thumbnail.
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
