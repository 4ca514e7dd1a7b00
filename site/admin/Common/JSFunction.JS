// Client functions of the snippet browser (Template/JS_Main.asp) and of the
// bottom toolbar's buttons while it shows ("新建 JS", "修改 JS", "删除 JS").
// The browser writes FolderID, ParentID, Page, KeyWord, SearchParam, Action,
// JSID and JSType before this script; folder cells carry FolderID, snippet
// cells JSID (SelectElement.js keeps the selection).
//
// Snippet folders are label folders of type JSType + 2, added and edited in
// the dialog LabelFrame.asp around LabelFolder.asp. The snippet editors are
// shown in the frame "JSFrame" of the page JSEditorFramePage in MainFrame;
// it is given JSType, FolderID, Page and the browser's search, and JSID for
// a stored snippet, and opens the editor that fits. Snippets are deleted by
// JSDel.asp (JSID, Page).

var JSEditorFramePage = 'JSFrame.asp';

// Navigates this page's window; the address is resolved against this page,
// also when the toolbar's frame calls the function.
function JSGo(url) { location.href = new URL(url, document.location.href).href; }

function JSCaption()
{
	return 'JS管理 >> <font color=red>' + (JSType == 1 ? '自由JS管理' : '系统JS管理') + '</font>';
}

function JSToolbar(folderId, symbol, opStr)
{
	var frames = ConsoleTop().frames;
	if (!frames['BottomFrame']) return;
	frames['BottomFrame'].location.href = new URL('../Split.asp', document.location.href).href + '?LabelFolderID=' +
		ConsoleQueryValue(folderId) + '&ButtonSymbol=' + ConsoleQueryValue(symbol) + '&OpStr=' + ConsoleQueryValue(opStr);
}

function JSDialog(query, title, width, height)
{
	var w = OpenWindow('LabelFrame.asp?' + query + '&PageTitle=' + ConsoleQueryValue(title), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function JSFirst(attr) { var v = SelectedValues(attr); return v.length ? v[0] : ''; }

function CreateFolder()
{
	JSDialog('Url=LabelFolder.asp&LabelType=' + (JSType + 2) + '&FolderID=' + ConsoleQueryValue(FolderID), '创建新目录', 540, 380);
}

function EditFolder(id)
{
	JSDialog('Url=LabelFolder.asp&Action=EditFolder&LabelType=' + (JSType + 2) + '&FolderID=' + ConsoleQueryValue(id),
		'修改目录', 540, 380);
}

function OpenFolder(id)
{
	if (id == null || id == '') return;
	JSToolbar(id, JSType == 1 ? 'FreeJSList' : 'SysJSList', JSCaption());
	JSGo('JS_Main.asp?JSType=' + JSType + '&FolderID=' + ConsoleQueryValue(id));
}

function ChangeUp()
{
	if (FolderID == '0') return;
	OpenFolder(ParentID == '' ? '0' : ParentID);
}

function JSEditor(id)
{
	JSToolbar(FolderID, id == '' ? 'JSADD' : 'JSEDIT',
		'JS管理 >> <font color=red>' + (id == '' ? '新建' : '修改') + (JSType == 1 ? '自由JS' : '系统JS') + '</font>');
	JSGo(JSEditorFramePage + '?JSType=' + JSType + '&JSID=' + ConsoleQueryValue(id) + '&FolderID=' +
		ConsoleQueryValue(FolderID) + '&Page=' + ConsoleQueryValue(Page) + '&' + SearchParam);
}

function AddJS(folder) { JSEditor(''); }

// Edit('Folder') edits the selected folder; any other call (a double click,
// the toolbar, the context menu) the selected snippet, or else the folder.
function Edit(what)
{
	var js = JSFirst('JSID'), folder = JSFirst('FolderID');
	if (what != 'Folder' && js != '') { JSEditor(js); return; }
	if (folder != '') { EditFolder(folder); return; }
	alert(what == 'Folder' ? '请选择要修改的目录!' : '请选择要修改的JS!');
}

function Delete(what)
{
	var js = SelectedIDs('JSID'), folders = SelectedIDs('FolderID');
	if (what != 'Folder' && js != '')
	{
		if (confirm('确定删除选中的JS吗?'))
			JSGo('JSDel.asp?JSID=' + ConsoleQueryValue(js) + '&Page=' + ConsoleQueryValue(Page));
		return;
	}
	if (folders != '')
	{
		if (confirm('删除目录将同时删除其下级目录和其中的JS,确定删除吗?'))
			JSGo('LabelFolderDel.asp?ID=' + ConsoleQueryValue(folders));
		return;
	}
	alert(what == 'Folder' ? '请选择要删除的目录!' : '请选择要删除的JS!');
}

function SendFrameInfo(mainUrl, leftUrl, bottomUrl)
{
	var frames = ConsoleTop().frames;
	var resolve = function (u) { return new URL(u, document.location.href).href; };
	try { frames['LeftFrame'].frames['LeftInfoFrame'].location.href = resolve(leftUrl); } catch (e) {}
	if (frames['BottomFrame']) frames['BottomFrame'].location.href = resolve(bottomUrl);
	location.href = resolve(mainUrl);
}

var ContextMenuItems = function (entry)
{
	if (KeyWord != '' && !entry) return [];
	if (entry && entry.getAttribute('FolderID'))
		return [['打开目录', function () { OpenFolder(entry.getAttribute('FolderID')); }],
			['修改目录', function () { Edit('Folder'); }], ['删除目录', function () { Delete('Folder'); }]];
	if (entry && entry.getAttribute('JSID'))
		return [['修改 JS', function () { Edit(''); }], ['删除 JS', function () { Delete(''); }]];
	return [['添加目录', CreateFolder], ['新建 JS', function () { AddJS(''); }]];
};
