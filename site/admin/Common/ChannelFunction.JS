// The channels' browser functions (Article/Article_Main.asp,
// Picture/Picture_Main.asp), loaded before the channel's own script
// (ArticleFunction.JS, PictureFunction.JS), which sets ChannelKind:
//   id          the channel number (the clipboard's ChannelID)
//   name        'Article': the preview's key field is name + 'ID'
//   prefix      'Article_': the channel's pages begin so
//   itemAttr    the attribute of an item entry ('ArticleID')
//   keyField    the operation pages' key field ('NewsID')
//   item        '文章': what an item is called
//   centre      '文章管理': the toolbar caption's first step
//   folderSymbol, addSymbol: the toolbar modes of a folder and of the form
//   folderDelete the folder delete page; folderEdit: whether folders have
//               an edit dialog
// The browser writes ClassID, ParentID, Page, KeyWord, SearchParam,
// CutCopyPower, TempStr, ShowDetail and DisplayMode before the scripts;
// folder entries carry FolderID (SelectElement.js keeps the selection).
// The bottom toolbar calls CreateNews, Edit and Delete; the left panel
// calls Comment, CreateFolder, CreateNews, Edit and Delete. Addresses are
// resolved against this page, also when another frame calls.

function ChannelUrl(url) { return ConsoleUrl(url); }
function ChannelGo(url) { location.href = ChannelUrl(url); }
// Posts to a page that changes rows or files (a delete, an approval, a
// paste), in this window.
function ChannelPost(url) { ConsolePost(ChannelUrl(url), window); }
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
	try { ChannelFrames()['LeftFrame'].frames['LeftInfoFrame'].location.href = ChannelUrl(ChannelKind.prefix + 'Left.asp?' + query); }
	catch (e) {}
}

function ChannelList() { return ChannelKind.prefix + 'Main.asp?ID=' + ChannelQ(ClassID) + '&DisplayMode=' + ChannelQ(DisplayMode); }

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
	var a = SelectedValues(ChannelKind.itemAttr), f = SelectedValues('FolderID');
	if (a.length) ChannelLeft('Type=1&ID=' + ChannelQ(a[0]));
	else if (f.length) ChannelLeft('Type=0&ID=' + ChannelQ(f[0]));
}

function OpenTheFolder(id)
{
	if (id == null || id == '') return;
	ChannelToolbar(id == '0' ? 'Disabled' : ChannelKind.folderSymbol, id, id == '0' ? ChannelKind.centre + ' >> <font color=red>浏览频道</font>' : '');
	if (ShowDetail == '1') ChannelLeft('StatusFlag=1&Type=' + (id == '0' ? '-1' : '0') + '&ID=' + ChannelQ(id));
	ChannelGo(ChannelKind.prefix + 'Main.asp?ID=' + ChannelQ(id) + '&DisplayMode=' + ChannelQ(DisplayMode));
}

function ChangeUp()
{
	if (ClassID == '0') return;
	OpenTheFolder(ParentID == '' ? '0' : ParentID);
}

function ChangeDisplayMode(url) { ChannelGo(url); }

function ChannelView(id) { OpenWindow(ChannelUrl(ChannelKind.prefix + 'View.asp?' + ChannelKind.name + 'ID=' + ChannelQ(id)), 800, 600); }

function ViewByVerific(v)
{
	ChannelGo(ChannelKind.prefix + 'Main.asp?ID=' + ChannelQ(ClassID) + '&VerificTF=' + v + '&DisplayMode=' + ChannelQ(DisplayMode));
}

function ChannelBack() { return '&DisplayMode=' + ChannelQ(DisplayMode) + '&Page=' + ChannelQ(Page); }

function CreateFolder()
{
	ChannelDialog(ChannelKind.prefix + 'CreateFolder.asp?FolderID=' + ChannelQ(ClassID), 560, 460);
}

function CreateNews(path)
{
	if (ClassID == '0') { alert('请先进入一个栏目，再添加' + ChannelKind.item + '!'); return; }
	ChannelToolbar(ChannelKind.addSymbol, ClassID, ChannelKind.centre + ' >> <font color=red>添加' + ChannelKind.item + '</font>');
	ChannelGo(ChannelKind.prefix + 'Add.asp?Action=Add&FolderID=' + ChannelQ(ClassID) + ChannelBack().replace('&Page=', '&page='));
}

function ChannelEdit(id)
{
	ChannelToolbar(ChannelKind.addSymbol, ClassID, ChannelKind.centre + ' >> <font color=red>修改' + ChannelKind.item + '</font>');
	ChannelGo(ChannelKind.prefix + 'Add.asp?Action=Edit&' + ChannelKind.keyField + '=' + ChannelQ(id) + '&page=' + ChannelQ(Page) + '&DisplayMode=' +
		ChannelQ(DisplayMode) + '&' + SearchParam);
}

// The folder edit dialog, where the channel has one.
function ChannelFolderEdit(id)
{
	if (!ChannelKind.folderEdit) { alert(ChannelKind.item + '目录不能修改!'); return; }
	ChannelDialog(ChannelKind.prefix + 'FolderEdit.asp?FolderID=' + ChannelQ(id), 560, 460);
}

// Edit('Folder') edits the selected folder; any other call the selected
// article, or else the selected folder.
function Edit(what)
{
	var a = SelectedValues(ChannelKind.itemAttr), f = SelectedValues('FolderID');
	if (what != 'Folder' && a.length) { ChannelEdit(a[0]); return; }
	if (f.length) { ChannelFolderEdit(f[0]); return; }
	alert(what == 'Folder' ? '请选择要修改的栏目!' : '请选择要修改的' + ChannelKind.item + '!');
}

function Delete(what)
{
	var a = SelectedIDs(ChannelKind.itemAttr), f = SelectedIDs('FolderID');
	if (what != 'Folder' && a != '')
	{
		if (confirm('确定删除选中的' + ChannelKind.item + '吗?'))
			ChannelPost(ChannelKind.prefix + 'Del.asp?' + ChannelKind.keyField + '=' + ChannelQ(a) + ChannelBack() + '&' + SearchParam);
		return;
	}
	if (f != '')
	{
		if (confirm('删除栏目将同时删除它的下级栏目和其中的' + ChannelKind.item + ',确定删除吗?'))
			ChannelPost(ChannelKind.folderDelete + '?FolderID=' + ChannelQ(f) + ChannelBack());
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的栏目!' : '请选择要删除的' + ChannelKind.item + '!');
}

function Comment()
{
	var a = SelectedValues(ChannelKind.itemAttr);
	try { ConsoleTop().CommonComment.FromUrl = location.href; } catch (e) {}
	ChannelGo(ChannelKind.prefix + 'CommentMain.asp?ClassID=' + ChannelQ(ClassID) + '&InfoID=' + ChannelQ(a.length ? a[0] : ''));
}

function Verific(v)
{
	var a = SelectedIDs(ChannelKind.itemAttr);
	if (a == '') { alert(v == 1 ? '请选择要审核的' + ChannelKind.item + '!' : '请选择要取消审核的' + ChannelKind.item + '!'); return; }
	ChannelPost(ChannelKind.prefix + 'Verific.asp?Value=' + v + '&' + ChannelKind.keyField + '=' + ChannelQ(a) + ChannelBack() + '&' + SearchParam);
}

// The console's clipboard (CommonCopyCut on the frameset window).
function ChannelClipboard() { try { return ConsoleTop().CommonCopyCut; } catch (e) { return null; } }

function ChannelKeep(type)
{
	var c = ChannelClipboard();
	if (!c || CutCopyPower != 'True') return;
	var f = SelectedIDs('FolderID'), a = SelectedIDs(ChannelKind.itemAttr);
	if (f == '' && a == '') { alert('请选择要' + (type == 1 ? '剪切' : '复制') + '的栏目或' + ChannelKind.item + '!'); return; }
	c.ChannelID = ChannelKind.id; c.PasteTypeID = type; c.SourceFolderID = ClassID;
	c.FolderID = f == '' ? '0' : f; c.ContentID = a == '' ? '0' : a;
}

function Cut() { ChannelKeep(1); }
function Copy() { ChannelKeep(2); }

// Pastes into `dest` (the folder shown when none is given).
function Paste(dest)
{
	var c = ChannelClipboard();
	if (!c || CutCopyPower != 'True') return;
	if (c.PasteTypeID == 0 || c.ChannelID != ChannelKind.id) { alert('剪贴板中没有' + ChannelKind.item + '或栏目!'); return; }
	var url = ChannelKind.prefix + 'Paste.asp?PasteTypeID=' + c.PasteTypeID + '&DestFolderID=' + ChannelQ(dest || ClassID) +
		'&SourceFolderID=' + ChannelQ(c.SourceFolderID) + '&FolderID=' + ChannelQ(c.FolderID) + '&ContentID=' +
		ChannelQ(c.ContentID) + ChannelBack();
	if (c.PasteTypeID == 1) { c.ChannelID = 0; c.PasteTypeID = 0; c.SourceFolderID = 0; c.FolderID = '0'; c.ContentID = '0'; }
	ChannelPost(url);
}

var ContextMenuItems = function (entry)
{
	var clip = CutCopyPower == 'True';
	var c = ChannelClipboard();
	var full = !!(c && c.PasteTypeID != 0 && c.ChannelID == ChannelKind.id);
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
	{
		var id = entry.getAttribute('FolderID');
		return [['打开栏目', function () { OpenTheFolder(id); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴到此栏目', function () { Paste(id); }, !clip || !full], '-',
			['修改栏目', function () { Edit('Folder'); }], ['删除栏目', function () { Delete('Folder'); }]];
	}
	if (entry && entry.getAttribute(ChannelKind.itemAttr))
		return [['修改' + ChannelKind.item, function () { Edit(''); }], ['删除' + ChannelKind.item, function () { Delete(''); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
	return [['添加' + TempStr, CreateFolder], ['添加' + ChannelKind.item, function () { CreateNews(''); }, ClassID == '0'], '-',
		['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
};

// The browser is shown: the left panel's commands, dimmed while a form or
// another page stood in its place, act on it again.
try
{
	var ChannelPanel = ChannelFrames()['LeftFrame'].frames['LeftInfoFrame'];
	if (ChannelPanel.SetEnabledStatus) ChannelPanel.SetEnabledStatus(false);
}
catch (e) {}
