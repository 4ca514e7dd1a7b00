// Client functions of the filter list (Collect/Collect_ItemFilters.asp).
// Each filter's name is an entry of SelectElement.js carrying its key in
// the attribute FilterID; the list writes Page (the page asked for). The
// form opens in the main frame with the toolbar of its mode, FILTERSADD or
// FILTERSEDIT, whose confirm button calls the form's CheckForm().
// The delete is posted to the list (it acts on a posted request only), to
// an address read against this page, whoever calls.

function FiltersFolder(folder) { return folder == null ? '' : String(folder); }

function FiltersToolbar(symbol, caption)
{
	if (parent && parent.frames['BottomFrame'])
		parent.frames['BottomFrame'].location.href = new URL('../Split.asp', document.baseURI).href + '?ButtonSymbol=' +
			symbol + '&OpStr=' + escape('\u4fe1\u606f\u91c7\u96c6\u7ba1\u7406 >> <font color=red>' + caption + '</font>');
}

function CreateFilters(folder)
{
	location.href = FiltersFolder(folder) + 'Collect_ItemFilterAdd.asp';
	FiltersToolbar('FILTERSADD', '\u6dfb\u52a0\u8fc7\u6ee4');
}

function EditFilters(folder)
{
	var ids = SelectedValues('FilterID');
	if (ids.length != 1) { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u9009\u62e9\u4e00\u4e2a\u8981\u7f16\u8f91\u7684\u8fc7\u6ee4!'); return; }
	location.href = FiltersFolder(folder) + 'Collect_ItemFilterAdd.asp?FilterID=' + ids[0] + '&Page=' + Page;
	FiltersToolbar('FILTERSEDIT', '\u7f16\u8f91\u8fc7\u6ee4');
}

function DelFilters(folder)
{
	var ids = SelectedIDs('FilterID');
	if (ids == '') { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u8981\u5220\u9664\u7684\u8fc7\u6ee4!'); return; }
	if (!confirm('\u786e\u5b9a\u8981\u5220\u9664\u9009\u4e2d\u7684\u8fc7\u6ee4\u5417\uff1f')) return;
	ConsolePost('Collect_ItemFilters.asp?Action=SetFlag&FlagName=Del&FilterID=' + ids + '&Page=' + Page, window);
}

// Delete key of SelectElement.js.
function Delete(folder) { DelFilters(folder); }

function ContextMenuItems(entry)
{
	return [['\u6dfb\u52a0\u8fc7\u6ee4', function () { CreateFilters(); }, false],
		['\u7f16\u8f91\u8fc7\u6ee4', function () { EditFilters(); }, SelectedElements.length != 1],
		['\u5220\u9664\u8fc7\u6ee4', function () { DelFilters(); }, SelectedElements.length == 0]];
}
