// Client functions of the announcement list (Convention/Announce_Main.asp) and of the bottom
// toolbar's buttons, which run in the list's frame (Convention.JS before
// this). The list writes the variable Page; each row's first cell carries
// its key in AnnounceID and is an entry of SelectElement.js.

function AnnounceAdd(path)
{
	ConventionToolbar('AnnounceAddSave', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u6dfb\u52a0\u516c\u544a</font>');
	location.href = ConventionUrl('AnnounceAdd.asp');
}

function EditAnnounce(path, id)
{
	if (id == null || id == '') return;
	ConventionToolbar('AnnounceEdit', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u4fee\u6539\u516c\u544a</font>');
	location.href = ConventionUrl('AnnounceAdd.asp?Action=Edit&AnnounceID=' + ConsoleQueryValue(id) + '&Page=' + ConsoleQueryValue(Page));
}

// The toolbar's edit (1) and delete (2) buttons.
function AnnounceControl(path, op)
{
	var ids = ConventionSelected('AnnounceID', '\u516c\u544a');
	if (ids == '') return;
	if (op == 1) EditAnnounce(path, ids.split(',')[0]);
	else if (op == 2 && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u516c\u544a\u5417?'))
		location.href = ConventionUrl('AnnounceDel.asp?AnnounceID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page));
}

function Delete(path) { AnnounceControl(path, 2); }
