// The special-topic browser's functions (Special/Special_Main.asp). The
// browser writes Page, FolderID, SpecialID, KeyWord and SearchParam before
// this script; topic entries carry SpecialID and SpecialName, article
// entries ArticleID (SelectElement.js keeps the selection). The bottom
// toolbar calls Edit and Delete with 'Special/'. Addresses are resolved
// against this page, also when another frame calls.

function SpecialUrl(url) { return ConsoleUrl(url); }
function SpecialGo(url) { location.href = SpecialUrl(url); }
// Posts to a page that changes rows or files (a delete, a move out).
function SpecialPost(url) { ConsolePost(SpecialUrl(url)); }
function SpecialQ(s) { return ConsoleQueryValue(s); }

function SpecialToolbar(symbol, opStr)
{
	var f = ConsoleTop().frames;
	if (!f['BottomFrame']) return;
	f['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href + '?ButtonSymbol=' +
		SpecialQ(symbol) + '&OpStr=' + SpecialQ(opStr || '');
}

// Shows a main page, a menu page and a toolbar page together (the search
// results' link back to the module's start).
function SendFrameInfo(mainUrl, leftUrl, bottomUrl)
{
	var frames = ConsoleTop().frames;
	try { frames['LeftFrame'].frames['LeftInfoFrame'].location.href = SpecialUrl(leftUrl); } catch (e) {}
	if (frames['BottomFrame']) frames['BottomFrame'].location.href = SpecialUrl(bottomUrl);
	SpecialGo(mainUrl);
}

// An add or edit dialog in its frame, in a window of its own; the list
// reloads once it closes.
function SpecialDialog(url, title)
{
	var w = OpenWindow(SpecialUrl('SpecialFrame.asp?Url=' + url + '&PageTitle=' + SpecialQ(title)), 560, 420);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function OpenTheFolder(id, name)
{
	if (id == null || id == '') return;
	SpecialToolbar('VIEWSPECIALARTICLE', '专题管理 >> <font color=red>' + String(name || '').replace(/[<>&]/g, '') + '</font>');
	SpecialGo('Special_Main.asp?SpecialID=' + SpecialQ(id) + '&FolderID=' + SpecialQ(FolderID));
}

function ChangeUp()
{
	if (SpecialID == '0') return;
	SpecialToolbar('Disabled', '专题管理 >> <font color=red>所有专题</font>');
	SpecialGo('Special_Main.asp?FolderID=' + SpecialQ(FolderID));
}

function CreateFolder()
{
	if (FolderID == '0') { alert('请先在左边选择一个频道!'); return; }
	SpecialDialog('Special_Add.asp&FolderID=' + SpecialQ(FolderID), '添加专题');
}

function Edit(what)
{
	var s = SelectedValues('SpecialID');
	if (!s.length) { alert('请选择要编辑的专题!'); return; }
	SpecialDialog('Special_Edit.asp&SpecialID=' + SpecialQ(s[0]), '编辑专题');
}

function SpecialBack()
{
	return '&Page=' + SpecialQ(Page) + (KeyWord != '' ? '&' + SearchParam : '');
}

// Selected articles leave their topic; selected topics are deleted.
function Delete(what)
{
	var a = SelectedIDs('ArticleID'), s = SelectedIDs('SpecialID');
	if (a != '')
	{
		if (confirm('确定将选中的文章移出专题吗?'))
			SpecialPost('Special_ArticleMoveOut.asp?NewsID=' + SpecialQ(a) + '&Page=' + SpecialQ(Page));
		return;
	}
	if (s != '')
	{
		if (confirm('删除专题将同时删除专题的目录,确定删除吗?'))
			SpecialPost('Special_Del.asp?SpecialID=' + SpecialQ(s) + SpecialBack());
		return;
	}
	alert(SpecialID != '0' ? '请选择要移出的文章!' : '请选择要删除的专题!');
}

var ContextMenuItems = function (entry)
{
	if (entry && entry.getAttribute('SpecialID'))
		return [['打开专题', function () { OpenTheFolder(entry.getAttribute('SpecialID'), entry.getAttribute('SpecialName')); }],
			['编辑专题', function () { Edit(''); }], ['删除专题', function () { Delete(''); }]];
	if (entry && entry.getAttribute('ArticleID')) return [['移出专题', function () { Delete(''); }]];
	return KeyWord == '' && SpecialID == '0' ? [['添加专题', function () { CreateFolder(); }]] : [];
};
