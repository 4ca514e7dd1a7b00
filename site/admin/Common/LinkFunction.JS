// Client functions of the friend-link browser (Convention/Link_Main.asp) and
// of the bottom toolbar's link buttons, which run in the browser's frame.
// The page writes the variables FolderID, KeyWord, Page and SearchParam
// before this script; folder cells carry FolderID and TitleStr, link rows
// LinkID, and both are entries of SelectElement.js (Convention.JS before
// this).

// Opens a form of this section in a dialog window; the list reloads when it closes.
function LinkDialog(page, width, height)
{
	var w = OpenWindow(ConventionUrl(page), width, height, window);
	if (!w) return;
	var timer = setInterval(function () { if (w.closed) { clearInterval(timer); location.reload(); } }, 500);
}

function LinkTopLevel() { return FolderID == '0' && KeyWord == ''; }

function OpenTheFolder(id, title)
{
	if (id == null || id == '') return;
	ConventionToolbar('ViewLink', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>' + title + '</font>');
	location.href = ConventionUrl('Link_Main.asp?FolderID=' + ConsoleQueryValue(id));
}

function ChangeUp()
{
	ConventionToolbar('Disabled', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u53cb\u60c5\u94fe\u63a5\u7ba1\u7406</font>');
	location.href = ConventionUrl('Link_Main.asp');
}

function CreateFolder() { LinkDialog('LinkFolderAdd.asp', 480, 320); }

function CreateLink(folder)
{
	LinkDialog('LinkAdd.asp?FolderID=' + ConsoleQueryValue(FolderID), 760, 560);
}

function ViewLink(id)
{
	if (id == null || id == '') return;
	OpenWindow(ConventionUrl('LinkView.asp?LinkID=' + ConsoleQueryValue(id)), 520, 440, window);
}

function Verific()
{
	location.href = ConventionUrl('LinkVerific.asp');
}

function Edit(folder)
{
	if (LinkTopLevel())
	{
		var f = SelectedIDs('FolderID').split(',')[0];
		if (f == '') { alert('\u8bf7\u5148\u9009\u62e9\u8981\u4fee\u6539\u7684\u7c7b\u522b!'); return; }
		LinkDialog('LinkFolderAdd.asp?FolderID=' + ConsoleQueryValue(f) + '&Action=EditFolder', 480, 320);
		return;
	}
	var id = SelectedIDs('LinkID').split(',')[0];
	if (id == '') { alert('\u8bf7\u5148\u9009\u62e9\u8981\u4fee\u6539\u7684\u7ad9\u70b9!'); return; }
	LinkDialog('LinkAdd.asp?LinkID=' + ConsoleQueryValue(id) + '&Action=EditLink', 760, 560);
}

function Delete(folder)
{
	if (LinkTopLevel())
	{
		var folders = SelectedIDs('FolderID');
		if (folders == '') { alert('\u8bf7\u5148\u9009\u62e9\u8981\u5220\u9664\u7684\u7c7b\u522b!'); return; }
		if (confirm('\u5220\u9664\u7c7b\u522b\u5c06\u540c\u65f6\u5220\u9664\u8be5\u7c7b\u522b\u4e0b\u7684\u6240\u6709\u7ad9\u70b9,\u786e\u5b9a\u5220\u9664\u5417?'))
			ConsolePost(ConventionUrl('LinkFolderDel.asp?FolderID=' + ConsoleQueryValue(folders)));
		return;
	}
	var links = SelectedIDs('LinkID');
	if (links == '') { alert('\u8bf7\u5148\u9009\u62e9\u8981\u5220\u9664\u7684\u7ad9\u70b9!'); return; }
	if (confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u7ad9\u70b9\u5417?'))
		ConsolePost(ConventionUrl('LinkDel.asp?LinkID=' + ConsoleQueryValue(links) + '&Verific=1&Page=' + ConsoleQueryValue(Page)));
}
