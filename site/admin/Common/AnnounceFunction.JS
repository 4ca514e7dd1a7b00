// Client functions of the announcement list (Convention/Announce_Main.asp) and of the bottom
// toolbar's buttons, which run in the list's frame. The list writes the
// variable Page; each row's first cell carries its key in AnnounceID and is an
// entry of SelectElement.js. Addresses are made whole from this page, so a
// call from the toolbar's frame opens the same page.

function AnnounceUrl(page) { return new URL(page, document.baseURI).href; }

function AnnounceToolbar(symbol, opStr)
{
	ConsoleTop().frames['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href +
		'?ButtonSymbol=' + symbol + '&OpStr=' + ConsoleQueryValue(opStr);
}

function AnnounceSelected()
{
	var ids = SelectedIDs('AnnounceID');
	if (ids == '') alert('\u8bf7\u5148\u9009\u62e9\u516c\u544a!');
	return ids;
}

function AnnounceAdd(path)
{
	AnnounceToolbar('AnnounceAddSave', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u6dfb\u52a0\u516c\u544a</font>');
	location.href = AnnounceUrl('AnnounceAdd.asp');
}

function EditAnnounce(path, id)
{
	if (id == null || id == '') return;
	AnnounceToolbar('AnnounceEdit', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u4fee\u6539\u516c\u544a</font>');
	location.href = AnnounceUrl('AnnounceAdd.asp?Action=Edit&AnnounceID=' + ConsoleQueryValue(id) + '&Page=' + ConsoleQueryValue(Page));
}

// The toolbar's edit (1) and delete (2) buttons.
function AnnounceControl(path, op)
{
	var ids = AnnounceSelected();
	if (ids == '') return;
	if (op == 1) EditAnnounce(path, ids.split(',')[0]);
	else if (op == 2 && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u516c\u544a\u5417?'))
		location.href = AnnounceUrl('AnnounceDel.asp?AnnounceID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page));
}

function Delete(path) { AnnounceControl(path, 2); }
