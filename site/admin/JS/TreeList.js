// Folding tree of a section menu. Rows carry three attributes: ClassID
// names a row that opens and closes, ParentID the row it hangs under, and
// AllParentID the chain of rows above it. A click on a row with a ClassID
// shows or hides every row whose ParentID or AllParentID names it.
function TreeListRows(doc)
{
	return (doc || document).querySelectorAll('tr[ParentID]');
}

function TreeListHasAncestor(row, id)
{
	if (row.getAttribute('ParentID') == id) return true;
	var all = (row.getAttribute('AllParentID') || '').split(',');
	for (var i = 0; i < all.length; i++) if (all[i] == id) return true;
	return false;
}

function TreeListToggle(id)
{
	var rows = TreeListRows();
	var hide = null;
	for (var i = 0; i < rows.length; i++)
	{
		var r = rows[i];
		if (r.getAttribute('ClassID') == id || !TreeListHasAncestor(r, id)) continue;
		if (hide == null) hide = r.style.display != 'none';
		r.style.display = hide ? 'none' : '';
	}
}

document.addEventListener('DOMContentLoaded', function ()
{
	var rows = TreeListRows();
	for (var i = 0; i < rows.length; i++)
	{
		var id = rows[i].getAttribute('ClassID');
		if (!id) continue;
		rows[i].style.cursor = 'pointer';
		rows[i].addEventListener('click', (function (cid) { return function () { TreeListToggle(cid); }; })(id));
	}
});

// The rows below a group, without the group's own row.
function TreeListChildren(id)
{
	var rows = TreeListRows(), out = [];
	for (var i = 0; i < rows.length; i++)
		if (rows[i].getAttribute('ClassID') != id && TreeListHasAncestor(rows[i], id)) out.push(rows[i]);
	return out;
}

// Swaps an open fold icon for its closed twin and back.
function TreeListSwapIcon(img, open)
{
	if (!img || !img.src) return;
	var src = img.src;
	if (open) src = src.replace(/EndClose\.gif$/i, 'EndOpen.gif').replace(/([\/])Close\.gif$/i, '$1Open.gif');
	else src = src.replace(/EndOpen\.gif$/i, 'EndClose.gif').replace(/([\/])Open\.gif$/i, '$1Close.gif');
	img.src = src;
}

// A click on a group's fold icon: folds the group or opens it again.
function ClickImgEvent(img, id)
{
	var rows = TreeListChildren(id);
	if (!rows.length) return;
	var open = rows[0].style.display == 'none';
	for (var i = 0; i < rows.length; i++) rows[i].style.display = open ? '' : 'none';
	TreeListSwapIcon(img, open);
}

// A click on a group's caption: shows the group's rows.
function ShowChildClass(id)
{
	var rows = TreeListChildren(id);
	for (var i = 0; i < rows.length; i++) rows[i].style.display = '';
}
