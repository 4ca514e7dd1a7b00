// The article browser's functions (Article/Article_Main.asp). The browser
// writes ClassID, ParentID, Page, KeyWord, SearchParam, CutCopyPower,
// TempStr, ShowDetail and DisplayMode before this script; folder entries
// carry FolderID, article entries ArticleID (SelectElement.js keeps the
// selection). The bottom toolbar calls CreateNews, Edit and Delete with
// 'Article/'; the left panel calls Comment, CreateFolder, CreateNews, Edit
// and Delete. Addresses are resolved against this page, also when another
// frame calls.

function ArticleUrl(url) { return new URL(url, document.location.href).href; }
function ArticleGo(url) { location.href = ArticleUrl(url); }
function ArticleFrames() { return ConsoleTop().frames; }
function ArticleQ(s) { return ConsoleQueryValue(s); }

function ArticleToolbar(symbol, folder, opStr)
{
	var f = ArticleFrames();
	if (!f['BottomFrame']) return;
	f['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href + '?ButtonSymbol=' +
		ArticleQ(symbol) + '&FolderID=' + ArticleQ(folder || '') + '&OpStr=' + ArticleQ(opStr || '');
}

function ArticleLeft(query)
{
	try { ArticleFrames()['LeftFrame'].frames['LeftInfoFrame'].location.href = ArticleUrl('Article_Left.asp?' + query); }
	catch (e) {}
}

function ArticleList() { return 'Article_Main.asp?ID=' + ArticleQ(ClassID) + '&DisplayMode=' + ArticleQ(DisplayMode); }

// A dialog page of the channel in a window of its own (its answers close
// that window); the list reloads once it closes.
function ArticleDialog(url, width, height)
{
	var w = OpenWindow(ArticleUrl(url), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function SendToLeftFrame()
{
	if (ShowDetail != '1') return;
	var a = SelectedValues('ArticleID'), f = SelectedValues('FolderID');
	if (a.length) ArticleLeft('Type=1&ID=' + ArticleQ(a[0]));
	else if (f.length) ArticleLeft('Type=0&ID=' + ArticleQ(f[0]));
}

function OpenTheFolder(id)
{
	if (id == null || id == '') return;
	ArticleToolbar(id == '0' ? 'Disabled' : 'ViewFolder', id, id == '0' ? '文章管理 >> <font color=red>浏览频道</font>' : '');
	if (ShowDetail == '1') ArticleLeft('StatusFlag=1&Type=' + (id == '0' ? '-1' : '0') + '&ID=' + ArticleQ(id));
	ArticleGo('Article_Main.asp?ID=' + ArticleQ(id) + '&DisplayMode=' + ArticleQ(DisplayMode));
}

function ChangeUp()
{
	if (ClassID == '0') return;
	OpenTheFolder(ParentID == '' ? '0' : ParentID);
}

function ChangeDisplayMode(url) { ArticleGo(url); }

function ViewArticle(id) { OpenWindow(ArticleUrl('Article_View.asp?ArticleID=' + ArticleQ(id)), 800, 600); }

function ViewByVerific(v)
{
	ArticleGo('Article_Main.asp?ID=' + ArticleQ(ClassID) + '&VerificTF=' + v + '&DisplayMode=' + ArticleQ(DisplayMode));
}

function ArticleBack() { return '&DisplayMode=' + ArticleQ(DisplayMode) + '&Page=' + ArticleQ(Page); }

function CreateFolder()
{
	ArticleDialog('Article_CreateFolder.asp?FolderID=' + ArticleQ(ClassID), 560, 460);
}

function CreateNews(path)
{
	if (ClassID == '0') { alert('请先进入一个栏目，再添加文章!'); return; }
	ArticleToolbar('AddArticle', ClassID, '文章管理 >> <font color=red>添加文章</font>');
	ArticleGo('Article_Add.asp?Action=Add&FolderID=' + ArticleQ(ClassID) + ArticleBack().replace('&Page=', '&page='));
}

function ArticleEdit(id)
{
	ArticleToolbar('AddArticle', ClassID, '文章管理 >> <font color=red>修改文章</font>');
	ArticleGo('Article_Add.asp?Action=Edit&NewsID=' + ArticleQ(id) + '&page=' + ArticleQ(Page) + '&DisplayMode=' +
		ArticleQ(DisplayMode) + '&' + SearchParam);
}

function ArticleFolderEdit(id)
{
	ArticleDialog('Article_FolderEdit.asp?FolderID=' + ArticleQ(id), 560, 460);
}

// Edit('Folder') edits the selected folder; any other call the selected
// article, or else the selected folder.
function Edit(what)
{
	var a = SelectedValues('ArticleID'), f = SelectedValues('FolderID');
	if (what != 'Folder' && a.length) { ArticleEdit(a[0]); return; }
	if (f.length) { ArticleFolderEdit(f[0]); return; }
	alert(what == 'Folder' ? '请选择要修改的栏目!' : '请选择要修改的文章!');
}

function Delete(what)
{
	var a = SelectedIDs('ArticleID'), f = SelectedIDs('FolderID');
	if (what != 'Folder' && a != '')
	{
		if (confirm('确定删除选中的文章吗?'))
			ArticleGo('Article_Del.asp?NewsID=' + ArticleQ(a) + ArticleBack() + '&' + SearchParam);
		return;
	}
	if (f != '')
	{
		if (confirm('删除栏目将同时删除它的下级栏目和其中的文章,确定删除吗?'))
			ArticleGo('Article_Folder_Del.asp?FolderID=' + ArticleQ(f) + ArticleBack());
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的栏目!' : '请选择要删除的文章!');
}

function Comment()
{
	var a = SelectedValues('ArticleID');
	try { ConsoleTop().CommonComment.FromUrl = location.href; } catch (e) {}
	ArticleGo('Article_CommentMain.asp?ClassID=' + ArticleQ(ClassID) + '&InfoID=' + ArticleQ(a.length ? a[0] : ''));
}

function AddToJS()
{
	var a = SelectedIDs('ArticleID');
	if (a == '') { alert('请选择要加入JS的文章!'); return; }
	ArticleDialog('Article_AddToJS.asp?NewsID=' + ArticleQ(a), 360, 200);
}

function AddToSpecial()
{
	var a = SelectedIDs('ArticleID');
	if (a == '') { alert('请选择要加入专题的文章!'); return; }
	ArticleDialog('Article_AddToSpecial.asp?NewsID=' + ArticleQ(a), 320, 160);
}

function Verific(v)
{
	var a = SelectedIDs('ArticleID');
	if (a == '') { alert(v == 1 ? '请选择要审核的文章!' : '请选择要取消审核的文章!'); return; }
	ArticleGo('Article_Verific.asp?Value=' + v + '&NewsID=' + ArticleQ(a) + ArticleBack() + '&' + SearchParam);
}

// The console's clipboard (CommonCopyCut on the frameset window).
function ArticleClipboard() { try { return ConsoleTop().CommonCopyCut; } catch (e) { return null; } }

function ArticleKeep(type)
{
	var c = ArticleClipboard();
	if (!c || CutCopyPower != 'True') return;
	var f = SelectedIDs('FolderID'), a = SelectedIDs('ArticleID');
	if (f == '' && a == '') { alert('请选择要' + (type == 1 ? '剪切' : '复制') + '的栏目或文章!'); return; }
	c.ChannelID = 1; c.PasteTypeID = type; c.SourceFolderID = ClassID;
	c.FolderID = f == '' ? '0' : f; c.ContentID = a == '' ? '0' : a;
}

function Cut() { ArticleKeep(1); }
function Copy() { ArticleKeep(2); }

// Pastes into `dest` (the folder shown when none is given).
function Paste(dest)
{
	var c = ArticleClipboard();
	if (!c || CutCopyPower != 'True') return;
	if (c.PasteTypeID == 0 || c.ChannelID != 1) { alert('剪贴板中没有文章或栏目!'); return; }
	var url = 'Article_Paste.asp?PasteTypeID=' + c.PasteTypeID + '&DestFolderID=' + ArticleQ(dest || ClassID) +
		'&SourceFolderID=' + ArticleQ(c.SourceFolderID) + '&FolderID=' + ArticleQ(c.FolderID) + '&ContentID=' +
		ArticleQ(c.ContentID) + ArticleBack();
	if (c.PasteTypeID == 1) { c.ChannelID = 0; c.PasteTypeID = 0; c.SourceFolderID = 0; c.FolderID = '0'; c.ContentID = '0'; }
	ArticleGo(url);
}

var ContextMenuItems = function (entry)
{
	var clip = CutCopyPower == 'True';
	var c = ArticleClipboard();
	var full = !!(c && c.PasteTypeID != 0 && c.ChannelID == 1);
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
	{
		var id = entry.getAttribute('FolderID');
		return [['打开栏目', function () { OpenTheFolder(id); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴到此栏目', function () { Paste(id); }, !clip || !full], '-',
			['修改栏目', function () { Edit('Folder'); }], ['删除栏目', function () { Delete('Folder'); }]];
	}
	if (entry && entry.getAttribute('ArticleID'))
		return [['修改文章', function () { Edit(''); }], ['删除文章', function () { Delete(''); }], '-',
			['剪切', Cut, !clip], ['复制', Copy, !clip], ['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
	return [['添加' + TempStr, CreateFolder], ['添加文章', function () { CreateNews(''); }, ClassID == '0'], '-',
		['粘贴', function () { Paste(''); }, !clip || !full || ClassID == '0']];
};
