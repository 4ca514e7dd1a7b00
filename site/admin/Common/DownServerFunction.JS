// The mirror server list's functions (DownLoad/Down_ServerMain.asp). The
// toolbar (FarServerPage) calls DownServerAdd and DownServerControl in
// MainFrame; a double click on a row calls EditDownServer with its ID.
// DictionaryGo and DictionaryToolbar come from DictionaryFunction.JS; the
// page writes the script variable Page.

var DownServerCrumb = '下载管理中心 >> <font color=red>镜像服务器管理</font>';

function DownServerAdd(folder)
{
	DictionaryToolbar('DownServerAddSave', '下载管理中心 >> <font color=red>增加镜像服务器</font>');
	DictionaryGo('Down_ServerAdd.asp');
}

function EditDownServer(folder, id)
{
	if (id == null || id === '') { alert('请选择要修改的服务器!'); return; }
	DictionaryToolbar('DownServerEdit', '下载管理中心 >> <font color=red>修改镜像服务器</font>');
	DictionaryGo('Down_ServerAdd.asp?Action=Edit&DownServerID=' + ConsoleQueryValue(id) + '&Page=' + ConsoleQueryValue(Page));
}

// 1 edits the one selected server, 2 deletes the selected servers (after a
// confirmation).
function DownServerControl(folder, operation)
{
	var ids = SelectedValues('DownServerID');
	if (operation == 1)
	{
		if (ids.length != 1) { alert('请选择一个要修改的服务器!'); return; }
		EditDownServer(folder, ids[0]);
		return;
	}
	if (ids.length == 0) { alert('请选择要删除的服务器!'); return; }
	if (!confirm('确定要删除选中的服务器吗?')) return;
	DictionaryPost('Down_ServerDel.asp?DownServerID=' + ConsoleQueryValue(ids.join(',')) + '&Page=' + ConsoleQueryValue(Page));
}

function Delete() { DownServerControl('', 2); }
