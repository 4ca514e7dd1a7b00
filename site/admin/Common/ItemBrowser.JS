// The engine of the template area's browsers (Template/Label_Main.asp and
// Template/JS_Main.asp) and of the bottom toolbar's buttons while one shows.
// The browser writes FolderID, ParentID, Page, KeyWord and SearchParam
// before its scripts; its own script (LabelFunction.JS or JSFunction.JS)
// sets BrowserKind:
//   page        the browser's page ('Label_Main.asp')
//   typeKey     its type's request key ('LabelType') and type (0 or 1)
//   folderType  the folder type of its tree (0-3)
//   itemAttr    the attribute of an item cell ('LabelID')
//   symbol      the toolbar mode of a folder view, caption its caption
//   words       {item: '标签'} for the messages
//   editItem(id), deleteItems(ids) (posts with BrowserPost), addItem()
// Folder cells carry FolderID (SelectElement.js keeps the selection).
//
// Folders are added and edited in the dialog LabelFrame.asp around
// LabelFolder.asp; the browser reloads when the dialog closes. Deleting
// folders posts to LabelFolderDel.asp.

// Navigates the browser's window; the address is resolved against the
// browser, also when the toolbar's frame calls the function.
function BrowserGo(url) { location.href = ConsoleUrl(url); }

// Posts to a page that changes rows or files (a delete), in the browser's
// window, resolved as BrowserGo resolves.
function BrowserPost(url) { ConsolePost(ConsoleUrl(url)); }

// Sets the bottom toolbar: its mode, caption and the folder whose path it shows.
function BrowserToolbar(folderId, symbol, opStr)
{
	var frames = ConsoleTop().frames;
	if (!frames['BottomFrame']) return;
	frames['BottomFrame'].location.href = new URL('../Split.asp', document.location.href).href + '?LabelFolderID=' +
		ConsoleQueryValue(folderId) + '&ButtonSymbol=' + ConsoleQueryValue(symbol) + '&OpStr=' + ConsoleQueryValue(opStr);
}

// Opens a page of the template area in the dialog frame (framePage, by
// default the one beside the browser); the browser is shown again,
// reloaded, once the dialog has closed.
function BrowserDialog(query, title, width, height, framePage)
{
	// Absolute: the toolbar's frame may be the caller.
	var page = new URL(framePage || 'LabelFrame.asp', document.location.href).href;
	var w = OpenWindow(page + '?' + query + '&PageTitle=' + ConsoleQueryValue(title), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function BrowserFirst(attr) { var v = SelectedValues(attr); return v.length ? v[0] : ''; }

// The folder form: a new folder under the folder shown, or the folder `id`.
function BrowserFolderForm(id)
{
	var query = 'Url=LabelFolder.asp&LabelType=' + BrowserKind.folderType + '&FolderID=';
	if (id) BrowserDialog(query + ConsoleQueryValue(id) + '&Action=EditFolder', '修改目录', 540, 380);
	else BrowserDialog(query + ConsoleQueryValue(FolderID), '创建新目录', 540, 380);
}

function BrowserOpenFolder(id)
{
	if (id == null || id == '') return;
	BrowserToolbar(id, BrowserKind.symbol, BrowserKind.caption);
	BrowserGo(BrowserKind.page + '?' + BrowserKind.typeKey + '=' + BrowserKind.type + '&FolderID=' + ConsoleQueryValue(id));
}

function ChangeUp()
{
	if (FolderID == '0') return;
	BrowserOpenFolder(ParentID == '' ? '0' : ParentID);
}

// Edit('Folder') edits the selected folder; any other call (a double click,
// the toolbar, the context menu) the selected item, or else the folder.
function Edit(what)
{
	var item = BrowserFirst(BrowserKind.itemAttr), folder = BrowserFirst('FolderID');
	if (what != 'Folder' && item != '') { BrowserKind.editItem(item); return; }
	if (folder != '') { BrowserFolderForm(folder); return; }
	alert(what == 'Folder' ? '请选择要修改的目录!' : '请选择要修改的' + BrowserKind.words.item + '!');
}

function Delete(what)
{
	var items = SelectedIDs(BrowserKind.itemAttr), folders = SelectedIDs('FolderID');
	if (what != 'Folder' && items != '')
	{
		if (confirm('确定删除选中的' + BrowserKind.words.item + '吗?')) BrowserKind.deleteItems(items);
		return;
	}
	if (folders != '')
	{
		if (confirm('删除目录将同时删除其下级目录和其中的' + BrowserKind.words.item + ',确定删除吗?'))
			BrowserPost('LabelFolderDel.asp?ID=' + ConsoleQueryValue(folders));
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的目录!' : '请选择要删除的' + BrowserKind.words.item + '!');
}

// Shows a main page, a template-area menu page and a toolbar page together
// (the search results' link back to the browser's first page).
function SendFrameInfo(mainUrl, leftUrl, bottomUrl)
{
	var frames = ConsoleTop().frames;
	var resolve = function (u) { return ConsoleUrl(u); };
	try { frames['LeftFrame'].frames['LeftInfoFrame'].location.href = resolve(leftUrl); } catch (e) {}
	if (frames['BottomFrame']) frames['BottomFrame'].location.href = resolve(bottomUrl);
	location.href = resolve(mainUrl);
}

var ContextMenuItems = function (entry)
{
	var word = BrowserKind.words.item;
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
		return [['打开目录', function () { BrowserOpenFolder(entry.getAttribute('FolderID')); }],
			['修改目录', function () { Edit('Folder'); }], ['删除目录', function () { Delete('Folder'); }]];
	if (entry && entry.getAttribute(BrowserKind.itemAttr))
		return [['修改' + word, function () { Edit(''); }], ['删除' + word, function () { Delete(''); }]];
	return [['添加目录', function () { BrowserFolderForm(''); }], ['新建' + word, function () { BrowserKind.addItem(); }]];
};
