// The snippet browser's own functions (Template/JS_Main.asp, over the
// engine ItemBrowser.JS): the browser writes Action, JSID and JSType;
// snippet cells carry JSID. Snippet folders are label folders of type
// JSType + 2.
//
// The snippet editors are shown in the frame "JSFrame" of the page
// JSEditorFramePage in MainFrame; it is given JSType, FolderID, Page and the
// browser's search, and JSID for a stored snippet, and opens the editor
// that fits. Snippets are deleted by a post to JSDel.asp (JSID, Page).

var JSEditorFramePage = 'JS/JSEditFrame.asp';

var BrowserKind = {
	page: 'JS_Main.asp', typeKey: 'JSType', type: JSType, folderType: JSType + 2, itemAttr: 'JSID',
	symbol: JSType == 1 ? 'FreeJSList' : 'SysJSList',
	caption: 'JS管理 >> <font color=red>' + (JSType == 1 ? '自由JS管理' : '系统JS管理') + '</font>',
	words: { item: 'JS' },
	editItem: function (id) { JSEditor(id); },
	deleteItems: function (ids)
	{
		BrowserPost('JSDel.asp?JSID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page));
	},
	addItem: function () { AddJS(''); }
};

function CreateFolder() { BrowserFolderForm(''); }

function OpenFolder(id) { BrowserOpenFolder(id); }

function JSEditor(id)
{
	BrowserToolbar(FolderID, id == '' ? 'JSADD' : 'JSEDIT',
		'JS管理 >> <font color=red>' + (id == '' ? '新建' : '修改') + (JSType == 1 ? '自由JS' : '系统JS') + '</font>');
	BrowserGo(JSEditorFramePage + '?JSType=' + JSType + '&JSID=' + ConsoleQueryValue(id) + '&FolderID=' +
		ConsoleQueryValue(FolderID) + '&Page=' + ConsoleQueryValue(Page) + '&' + SearchParam);
}

function AddJS(folder) { JSEditor(''); }
