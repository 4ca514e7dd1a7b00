// Client functions of the administrators' list (User/User_AdminMain.asp)
// and of the bottom toolbar's "User/" buttons. The list writes the
// variables GroupID, KeyWord and SearchParam before this script; group
// cells carry GroupID and TitleStr, administrator cells AdminID.
//
// A relative address that a function opens resolves against the page that
// called it: the list's own buttons call with the folder '' (addresses in
// User/), the bottom toolbar (in the console's folder) with 'User/'. So
// every page of the section is opened as folder + page; the deletes are
// posted (ConsolePost), which resolves against the list itself.

var AdminSelected = [];

function AdminMark(el, on)
{
	el.style.backgroundColor = on ? '#316AC5' : '';
	el.style.color = on ? '#FFFFFF' : '';
}

// Selects a cell; with Ctrl held the cell is added to or removed from the selection.
function mousedown(el)
{
	var e = window.event;
	var adding = e && e.ctrlKey;
	if (!adding)
	{
		for (var i = 0; i < AdminSelected.length; i++) AdminMark(AdminSelected[i], false);
		AdminSelected = [];
	}
	for (var j = 0; j < AdminSelected.length; j++)
		if (AdminSelected[j] == el) { AdminMark(el, false); AdminSelected.splice(j, 1); return; }
	AdminSelected.push(el);
	AdminMark(el, true);
}

// The selected cells' values of an attribute, joined by commas.
function AdminSelectedIDs(attr)
{
	var ids = [];
	for (var i = 0; i < AdminSelected.length; i++)
	{
		var v = AdminSelected[i].getAttribute(attr);
		if (v != null && v != '') ids.push(v);
	}
	return ids.join(',');
}

// The toolbar page beside this list, whoever calls.
function AdminToolbar(symbol, opStr)
{
	if (parent && parent.BottomFrame)
		parent.BottomFrame.location.href = new URL('../Split.asp', document.baseURI).href + '?ButtonSymbol=' + symbol +
			'&OpStr=' + escape(opStr);
}

function AdminFolder(folder) { return folder == null ? '' : String(folder); }

// Opens a page in the dialog window; the list is shown again when it closes.
function AdminDialog(url, width, height)
{
	var left = (screen.width - width) / 2, top = (screen.height - height) / 2;
	var w = window.open(url, 'AdminDialog', 'width=' + width + ',height=' + height + ',left=' + left + ',top=' + top +
		',scrollbars=yes,resizable=yes,status=no,toolbar=no,menubar=no');
	if (!w) return;
	w.focus();
	var timer = setInterval(function () {
		if (w.closed) { clearInterval(timer); location.reload(); }
	}, 500);
}

function OpenTheFolder(id, title)
{
	if (id == null && AdminSelected.length > 0)
	{
		id = AdminSelected[0].getAttribute('GroupID');
		title = AdminSelected[0].getAttribute('TitleStr');
	}
	if (id == null) return;
	AdminToolbar('VIEWMANAGER', '管理员管理 >> <font color=red>' + title + '</font>');
	location.href = 'User_AdminMain.asp?GroupID=' + id;
}

function CreateGroup() { AdminDialog('AdminGroupAdd.asp', 460, 320); }

function Create(folder) { AdminDialog(AdminFolder(folder) + 'AdminAdd.asp?GroupID=' + GroupID, 520, 520); }

function EditAdmin(folder, id)
{
	if (id == null) id = AdminSelectedIDs('AdminID').split(',')[0];
	if (id == null || id == '') return;
	AdminDialog(AdminFolder(folder) + 'AdminAdd.asp?AdminID=' + id + '&Action=EditAdmin', 520, 480);
}

function Edit(folder)
{
	if (GroupID == 0 && KeyWord == '')
	{
		var group = AdminSelectedIDs('GroupID').split(',')[0];
		if (group == '') { alert('请选择要修改的管理员组!'); return; }
		AdminDialog(AdminFolder(folder) + 'AdminGroupAdd.asp?GroupID=' + group + '&Action=EditGroup', 460, 320);
		return;
	}
	var admin = AdminSelectedIDs('AdminID').split(',')[0];
	if (admin == '') { alert('请选择要修改的管理员!'); return; }
	EditAdmin(folder, admin);
}

function Delete(folder)
{
	if (GroupID == 0 && KeyWord == '')
	{
		var groups = AdminSelectedIDs('GroupID');
		if (groups == '') { alert('请选择要删除的管理员组!'); return; }
		if (confirm('删除管理员组将同时删除组中的管理员,确定删除吗?'))
			ConsolePost('AdminGroup_Del.asp?GroupID=' + groups);
		return;
	}
	var admins = AdminSelectedIDs('AdminID');
	if (admins == '') { alert('请选择要删除的管理员!'); return; }
	if (confirm('确定删除选中的管理员吗?')) ConsolePost('Admin_Del.asp?AdminID=' + admins);
}

function SetGroupPower(folder)
{
	var group = AdminSelectedIDs('GroupID').split(',')[0];
	if (group == '') { alert('请选择要设置权限的管理员组!'); return; }
	AdminToolbar('SETPOWER', '管理员管理 >> <font color=red>设置管理组权限</font>');
	location.href = AdminFolder(folder) + 'AdminGroupPower.asp?GroupID=' + group;
}

function SetAdminPassWord()
{
	var admin = AdminSelectedIDs('AdminID').split(',')[0];
	if (admin == '') { alert('请选择要设置密码的管理员!'); return; }
	AdminDialog('SetAdminPass.asp?AdminID=' + admin, 460, 300);
}

function ChangeUp()
{
	AdminToolbar('Disabled', '管理员管理 >> <font color=red>管理首页</font>');
	location.href = 'User_AdminMain.asp';
}

// Stand-ins for the shared list scripts when a page runs without them.
if (typeof SelectElement != 'function') window.SelectElement = function () {};
if (typeof GetKeyDown != 'function') window.GetKeyDown = function () {};
if (typeof SendFrameInfo != 'function')
	window.SendFrameInfo = function (mainUrl, leftUrl, bottomUrl) {
		location.href = mainUrl;
		if (parent && parent.BottomFrame) parent.BottomFrame.location.href = bottomUrl;
	};
