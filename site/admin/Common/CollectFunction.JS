// Client functions of the collection item list (Collect/Collect_Main.asp).
// Each item's name is an entry of SelectElement.js carrying its key in the
// attribute ItemID; a double-click on it edits the item. The list writes
// the variable Page (the page shown) before this script.
//
// The list's own buttons call without a folder (addresses in Collect/);
// a caller elsewhere passes 'Collect/'. The delete is posted (the page runs
// for a POST only), to an address read against this page: the folder is
// not needed there.

function CollectFolder(folder) { return folder == null ? '' : String(folder); }

function CollectItemIDs() { return SelectedIDs('ItemID'); }

// The one selected item's key, or '' after telling the administrator.
function CollectOneItem()
{
	var ids = SelectedValues('ItemID');
	if (ids.length == 0) { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u4e00\u4e2a\u9879\u76ee!'); return ''; }
	if (ids.length > 1) { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u4e00\u6b21\u53ea\u80fd\u9009\u62e9\u4e00\u4e2a\u9879\u76ee!'); return ''; }
	return ids[0];
}

function CreateCollectItem(folder)
{
	location.href = CollectFolder(folder) + 'Collect_ItemAddNew.asp';
}

function EditCollectItem(folder)
{
	var id = CollectOneItem();
	if (id != '') location.href = CollectFolder(folder) + 'Collect_ItemModify.asp?ItemID=' + id;
}

function DelCollectItem(folder)
{
	var ids = CollectItemIDs();
	if (ids == '') { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u8981\u5220\u9664\u7684\u9879\u76ee!'); return; }
	if (!confirm('\u786e\u5b9a\u8981\u5220\u9664\u9009\u4e2d\u7684\u9879\u76ee\u5417\uff1f\n\u9879\u76ee\u7684\u8fc7\u6ee4\u89c4\u5219\u548c\u5386\u53f2\u8bb0\u5f55\u5c06\u4e00\u5e76\u5220\u9664\u3002')) return;
	ConsolePost('Collect_ItemDel.asp?ItemID=' + ids + '&Page=' + Page, window);
}

function SetCollectItemPro(folder)
{
	var id = CollectOneItem();
	if (id != '') location.href = CollectFolder(folder) + 'Collect_ItemAttribute.asp?ItemID=' + id;
}

function TestCollectItem(folder)
{
	var id = CollectOneItem();
	if (id != '') location.href = CollectFolder(folder) + 'Collect_ItemModify5.asp?ItemID=' + id;
}

function ContextMenuItems(entry)
{
	var none = SelectedElements.length == 0, notOne = SelectedElements.length != 1;
	return [['\u65b0\u5efa\u9879\u76ee', function () { CreateCollectItem(); }, false],
		['\u7f16\u8f91\u9879\u76ee', function () { EditCollectItem(); }, notOne],
		['\u5220\u9664\u9879\u76ee', function () { DelCollectItem(); }, none],
		['\u5c5e\u6027\u8bbe\u7f6e', function () { SetCollectItemPro(); }, notOne],
		['\u9879\u76ee\u6d4b\u8bd5', function () { TestCollectItem(); }, notOne]];
}

// Delete key of SelectElement.js.
function Delete(folder) { DelCollectItem(folder); }
