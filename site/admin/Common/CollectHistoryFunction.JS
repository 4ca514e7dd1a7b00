// Client functions of the collection history (Collect/Collect_ItemHistory.asp)
// and of the bottom toolbar's CollectHistory buttons, which call them with
// the folder 'Collect/'. Each title is an entry of SelectElement.js carrying
// its row's key in the attribute HistoryID; the list writes Page. The
// deletes are posted (the page runs for a POST only), to an address read
// against this page, whoever calls.

function HistoryFolder(folder) { return folder == null ? '' : String(folder); }

function DelRecords(folder)
{
	var ids = SelectedIDs('HistoryID');
	if (ids == '') { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u8981\u5220\u9664\u7684\u8bb0\u5f55!'); return; }
	if (!confirm('\u786e\u5b9a\u8981\u5220\u9664\u9009\u4e2d\u7684\u8bb0\u5f55\u5417\uff1f\n\u5220\u9664\u540e\u8fd9\u4e9b\u5730\u5740\u53ef\u4ee5\u518d\u6b21\u91c7\u96c6\u3002')) return;
	ConsolePost('Collect_HistoryDel.asp?Action=del&HistoryID=' + ids + '&Page=' + Page, window);
}

function DelAllRecords(folder)
{
	if (!confirm('\u786e\u5b9a\u8981\u6e05\u9664\u5168\u90e8\u5386\u53f2\u8bb0\u5f55\u5417\uff1f\n\u6e05\u9664\u540e\u6240\u6709\u5730\u5740\u90fd\u53ef\u4ee5\u518d\u6b21\u91c7\u96c6\u3002')) return;
	ConsolePost('Collect_HistoryDel.asp?Action=delall&Page=' + Page, window);
}

// Delete key of SelectElement.js.
function Delete(folder) { DelRecords(folder); }

function ContextMenuItems(entry)
{
	return [['\u5220\u9664\u8bb0\u5f55', function () { DelRecords(); }, SelectedElements.length == 0],
		['\u5168\u90e8\u6e05\u9664', function () { DelAllRecords(); }, false]];
}
