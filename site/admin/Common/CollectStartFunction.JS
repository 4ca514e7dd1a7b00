// Client functions of the collection centre (Collect/Collect_ItemStart.asp).
// Each item's name is an entry of SelectElement.js and carries its key in
// the attribute ItemID. Collect(n), the toolbar's "start collecting"
// button, puts the chosen keys, joined by ",", into the form's hidden field
// ItemIDS and posts the form "myform" to the run launcher.

function CollectSelected()
{
	return SelectedIDs('ItemID');
}

function Collect(n)
{
	var ids = CollectSelected();
	if (ids == '')
	{
		alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u8981\u91c7\u96c6\u7684\u9879\u76ee!');
		return;
	}
	var form = document.forms['myform'];
	form.elements['ItemIDS'].value = ids;
	form.submit();
}

function ContextMenuItems(entry)
{
	return [['\u5f00\u59cb\u91c7\u96c6', function () { Collect(1); }, SelectedElements.length == 0]];
}
