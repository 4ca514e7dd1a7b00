// Client functions the lists of the common operations share (Convention/:
// the friend-link browser and review list, announcements, inner links, the
// login log). Each list page loads this script before its own. Addresses
// are made whole from the list's page, so a call from the toolbar's frame
// opens the same page.

function ConventionUrl(page) { return ConsoleUrl(page, document.baseURI); }

// The bottom toolbar with the buttons of `symbol` and the breadcrumb `opStr`.
function ConventionToolbar(symbol, opStr)
{
	ConsoleTop().frames['BottomFrame'].location.href = new URL('Split.asp', ConsoleTop().location.href).href +
		'?ButtonSymbol=' + symbol + '&OpStr=' + ConsoleQueryValue(opStr);
}

// The keys in `attr` of the selected entries, joined by commas; alerts
// "please choose <word> first" when none is selected.
function ConventionSelected(attr, word)
{
	var ids = SelectedIDs(attr);
	if (ids == '') alert('\u8bf7\u5148\u9009\u62e9' + word + '!');
	return ids;
}

// The add form, edit form and delete page of a list of items kept by a form
// in MainFrame (announcements, inner links). `kind` names them:
// {form, del, key, word, add: [symbol, opStr], edit: [symbol, opStr]}.
function ConventionAdd(kind)
{
	ConventionToolbar(kind.add[0], kind.add[1]);
	location.href = ConventionUrl(kind.form);
}

function ConventionEdit(kind, id)
{
	if (id == null || id == '') return;
	ConventionToolbar(kind.edit[0], kind.edit[1]);
	location.href = ConventionUrl(kind.form + '?Action=Edit&' + kind.key + '=' + ConsoleQueryValue(id) + '&Page=' +
		ConsoleQueryValue(Page));
}

// The toolbar's edit (1) and delete (2) buttons.
function ConventionControl(kind, op)
{
	var ids = ConventionSelected(kind.key, kind.word);
	if (ids == '') return;
	if (op == 1) ConventionEdit(kind, ids.split(',')[0]);
	else if (op == 2 && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684' + kind.word + '\u5417?'))
		ConsolePost(ConventionUrl(kind.del + '?' + kind.key + '=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page)));
}
