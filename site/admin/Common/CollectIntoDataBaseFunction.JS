// Client functions of the review of collected articles
// (Collect/Collect_IntoDatabase.asp), called by the page's own buttons.
// Each title is an entry of SelectElement.js carrying the article's key in
// the attribute NewsID; a double-click views it. The list writes Page.
// The import, the approvals and the deletes are posted: the list acts on
// them for a POST only, the import page runs for nothing else. Posted
// addresses are read against this page, whoever calls.

function IntoFolder(folder) { return folder == null ? '' : String(folder); }

// Imports the chosen articles into the site.
function IntoDataBase(folder)
{
	var ids = SelectedIDs('NewsID');
	if (ids == '') { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u8981\u5165\u5e93\u7684\u6587\u7ae0!'); return; }
	if (!confirm('\u786e\u5b9a\u8981\u5c06\u9009\u4e2d\u7684\u6587\u7ae0\u8f6c\u79fb\u5230\u4e3b\u6570\u636e\u5e93\u5417\uff1f')) return;
	ConsolePost('Collect_IntoBase.asp?Action=1&NewsID=' + encodeURIComponent(ids) + '&Page=' + Page,
		window);
}

// Imports every waiting article.
function AllIntoDataBase(folder)
{
	if (!confirm('\u786e\u5b9a\u8981\u5c06\u5168\u90e8\u6587\u7ae0\u8f6c\u79fb\u5230\u4e3b\u6570\u636e\u5e93\u5417\uff1f')) return;
	ConsolePost('Collect_IntoBase.asp?Action=0&Page=' + Page, window);
}

function VerificRecords(folder)
{
	var ids = SelectedIDs('NewsID');
	if (ids == '') { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u8981\u5ba1\u6838\u7684\u6587\u7ae0!'); return; }
	ConsolePost('Collect_IntoDataBase.asp?DelFlag=verific&NewsID=' + encodeURIComponent(ids) +
		'&page=' + Page, window);
}

function VerificAllRecords(folder)
{
	if (!confirm('\u786e\u5b9a\u8981\u5ba1\u6838\u5168\u90e8\u6587\u7ae0\u5417\uff1f')) return;
	ConsolePost('Collect_IntoDataBase.asp?DelFlag=verificall&page=' + Page, window);
}

// Deletes the chosen articles (the Delete key).
function DelRecords(folder)
{
	var ids = SelectedIDs('NewsID');
	if (ids == '') return;
	if (!confirm('\u786e\u5b9a\u8981\u5220\u9664\u9009\u4e2d\u7684\u6587\u7ae0\u5417\uff1f')) return;
	ConsolePost('Collect_IntoDataBase.asp?DelFlag=del&NewsID=' + encodeURIComponent(ids) +
		'&page=' + Page, window);
}

function Delete(folder) { DelRecords(folder); }

// Shows one article in a window of its own.
function ViewRecords(id, folder)
{
	window.open(IntoFolder(folder) + 'Collect_View.asp?id=' + encodeURIComponent(id), 'CollectView',
		'width=700,height=500,scrollbars=yes,resizable=yes');
}

function ContextMenuItems(entry)
{
	var none = SelectedElements.length == 0;
	return [['\u67e5\u770b\u6587\u7ae0', function () { if (SelectedElements.length) ViewRecords(SelectedElements[0].getAttribute('NewsID')); }, SelectedElements.length != 1],
		['\u5ba1\u6838\u9009\u4e2d', function () { VerificRecords(''); }, none],
		['\u9009\u62e9\u5165\u5e93', function () { IntoDataBase(); }, none],
		['\u5220\u9664\u6587\u7ae0', function () { DelRecords(); }, none]];
}
