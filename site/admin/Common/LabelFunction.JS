// The label browser's own functions (Template/Label_Main.asp, over the
// engine ItemBrowser.JS): the browser writes LabelType; label cells carry
// LabelID. Free labels are written in LabelAdd.asp in MainFrame; function
// labels are made and changed by the label wizards (Label/Get*.asp), reached
// through the wizard menu in the dialog frame beside them.

var BrowserKind = {
	page: 'Label_Main.asp', typeKey: 'LabelType', type: LabelType, folderType: LabelType, itemAttr: 'LabelID',
	symbol: LabelType == 1 ? 'FreeLabel' : 'FunctionLabel',
	caption: '标签管理 >> <font color=red>' + (LabelType == 1 ? '自由标签' : '系统函数标签') + '</font>',
	words: { item: '标签' },
	editItem: function (id) { EditLabel('', id); },
	deleteItems: function (ids)
	{
		BrowserPost('LabelDel.asp?id=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page));
	},
	addItem: function () { AddLabel(''); }
};

function AddFolder() { BrowserFolderForm(''); }

function OpenLabelFolder(id) { BrowserOpenFolder(id); }

function AddLabel(folder)
{
	if (LabelType != 1)
	{
		BrowserDialog('Url=LabelWizardMenu.asp&FolderID=' + ConsoleQueryValue(FolderID), '标签向导', 680, 560, 'Label/LabelFrame.asp');
		return;
	}
	BrowserToolbar(FolderID, 'LABELADD', '标签管理 >> <font color=red>新建自由标签</font>');
	BrowserGo('LabelAdd.asp?Action=AddNew&LabelType=1&FolderID=' + ConsoleQueryValue(FolderID));
}

function EditLabel(folder, id)
{
	if (id == null || id == '') return;
	if (LabelType != 1)
	{
		BrowserDialog('Url=LabelWizardMenu.asp&LabelID=' + ConsoleQueryValue(id) + '&FolderID=' + ConsoleQueryValue(FolderID),
			'标签向导', 680, 560, 'Label/LabelFrame.asp');
		return;
	}
	BrowserToolbar(FolderID, 'LABELADD', '标签管理 >> <font color=red>修改自由标签</font>');
	BrowserGo('LabelAdd.asp?Action=EditLabel&LabelId=' + ConsoleQueryValue(id) + '&FolderID=' + ConsoleQueryValue(FolderID) +
		'&Page=' + ConsoleQueryValue(Page) + '&' + SearchParam);
}
