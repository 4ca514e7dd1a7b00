// Client functions of the label browser (Template/Label_Main.asp) and of the
// bottom toolbar's buttons while it shows ("新建标签", "修改标签", "删除标签").
// The browser writes FolderID, ParentID, Page, KeyWord, SearchParam and
// LabelType before this script; folder cells carry FolderID, label cells
// LabelID (SelectElement.js keeps the selection).
//
// Folders are added and edited in the dialog LabelFrame.asp, which frames
// LabelFolder.asp; the browser reloads when the dialog closes. Free labels
// are written in LabelAdd.asp in MainFrame. Function labels are made and
// changed by the label wizards.

// Navigates this page's window; the address is resolved against this page,
// also when the toolbar's frame calls the function.
function LabelGo(url) { location.href = new URL(url, document.location.href).href; }

function LabelSymbol() { return LabelType == 1 ? 'FreeLabel' : 'FunctionLabel'; }

function LabelCaption()
{
	return '标签管理 >> <font color=red>' + (LabelType == 1 ? '自由标签' : '系统函数标签') + '</font>';
}

// Sets the bottom toolbar: its mode, caption and (for the path it shows) a folder.
function LabelToolbar(folderId, symbol, opStr)
{
	var frames = ConsoleTop().frames;
	if (!frames['BottomFrame']) return;
	frames['BottomFrame'].location.href = new URL('../Split.asp', document.location.href).href + '?LabelFolderID=' +
		ConsoleQueryValue(folderId) + '&ButtonSymbol=' + ConsoleQueryValue(symbol) + '&OpStr=' + ConsoleQueryValue(opStr);
}

// Opens a page of the template area in the dialog frame; the browser is
// shown again, reloaded, once the dialog has closed.
function LabelDialog(query, title, width, height)
{
	var w = OpenWindow('LabelFrame.asp?' + query + '&PageTitle=' + ConsoleQueryValue(title), width, height);
	if (!w) return;
	var timer = setInterval(function ()
	{
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 400);
}

function LabelFirst(attr) { var v = SelectedValues(attr); return v.length ? v[0] : ''; }

function AddFolder()
{
	LabelDialog('Url=LabelFolder.asp&LabelType=' + LabelType + '&FolderID=' + ConsoleQueryValue(FolderID), '创建新目录', 540, 380);
}

function EditFolder(id)
{
	LabelDialog('Url=LabelFolder.asp&Action=EditFolder&LabelType=' + LabelType + '&FolderID=' + ConsoleQueryValue(id),
		'修改目录', 540, 380);
}

function DeleteFolders(ids)
{
	if (confirm('删除目录将同时删除其下级目录和其中的标签,确定删除吗?'))
		LabelGo('LabelFolderDel.asp?ID=' + ConsoleQueryValue(ids));
}

function OpenLabelFolder(id)
{
	if (id == null || id == '') return;
	LabelToolbar(id, LabelSymbol(), LabelCaption());
	LabelGo('Label_Main.asp?LabelType=' + LabelType + '&FolderID=' + ConsoleQueryValue(id));
}

function ChangeUp()
{
	if (FolderID == '0') return;
	OpenLabelFolder(ParentID == '' ? '0' : ParentID);
}

function AddLabel(folder)
{
	if (LabelType != 1) { alert('系统函数标签请使用标签向导添加!'); return; }
	LabelToolbar(FolderID, 'LABELADD', '标签管理 >> <font color=red>新建自由标签</font>');
	LabelGo('LabelAdd.asp?Action=AddNew&LabelType=1&FolderID=' + ConsoleQueryValue(FolderID));
}

function EditLabel(folder, id)
{
	if (id == null || id == '') return;
	if (LabelType != 1) { alert('系统函数标签请使用标签向导修改!'); return; }
	LabelToolbar(FolderID, 'LABELADD', '标签管理 >> <font color=red>修改自由标签</font>');
	LabelGo('LabelAdd.asp?Action=EditLabel&LabelId=' + ConsoleQueryValue(id) + '&FolderID=' +
		ConsoleQueryValue(FolderID) + '&Page=' + ConsoleQueryValue(Page) + '&' + SearchParam);
}

// Edit('Folder') edits the selected folder; any other call (the toolbar,
// the context menu) the selected label, or else the selected folder.
function Edit(what)
{
	var label = LabelFirst('LabelID'), folder = LabelFirst('FolderID');
	if (what != 'Folder' && label != '') { EditLabel('', label); return; }
	if (folder != '') { EditFolder(folder); return; }
	alert(what == 'Folder' ? '请选择要修改的目录!' : '请选择要修改的标签!');
}

function Delete(what)
{
	var labels = SelectedIDs('LabelID'), folders = SelectedIDs('FolderID');
	if (what != 'Folder' && labels != '')
	{
		if (confirm('确定删除选中的标签吗?'))
			LabelGo('LabelDel.asp?id=' + ConsoleQueryValue(labels) + '&Page=' + ConsoleQueryValue(Page));
		return;
	}
	if (folders != '') { DeleteFolders(folders); return; }
	alert(what == 'Folder' ? '请选择要删除的目录!' : '请选择要删除的标签!');
}

// Shows a main page, a template-area menu page and a toolbar page together
// (the search results' link back to the browser's first page).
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
		return [['打开目录', function () { OpenLabelFolder(entry.getAttribute('FolderID')); }],
			['修改目录', function () { Edit('Folder'); }], ['删除目录', function () { Delete('Folder'); }]];
	if (entry && entry.getAttribute('LabelID'))
		return [['修改标签', function () { Edit(''); }], ['删除标签', function () { Delete(''); }]];
	return [['添加目录', AddFolder], ['新建标签', function () { AddLabel(''); }]];
};
