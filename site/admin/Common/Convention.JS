// Client functions the lists of the common operations share (Convention/:
// the friend-link browser and review list, announcements, inner links, the
// login log). Each list page loads this script before its own. Addresses
// are made whole from the list's page, so a call from the toolbar's frame
// opens the same page.

function ConventionUrl(page) { return new URL(page, document.baseURI).href; }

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
