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
