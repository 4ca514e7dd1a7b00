// Selection of the entries of a console list page.
//
// An entry is any element whose onmousedown calls mousedown(this). A press
// on an entry selects it alone; with Ctrl it is added to or taken out of the
// selection; with Shift the entries from the last one pressed up to it are
// selected. A right press keeps a selection the entry already belongs to, so
// a context menu acts on all of it. The page body calls SelectElement() on
// every click (a click outside every entry clears the selection) and
// GetKeyDown() on every key press (Escape clears, Ctrl+A selects all, Delete
// calls the page's Delete('') and Enter the entry's double-click handler).
//
// Page scripts read the selection with SelectedElements (the elements, in
// the order chosen), SelectedValues(attr) and SelectedIDs(attr) (the values of
// an attribute, the latter joined by commas).
//
// A page script loaded later may define its own mousedown with its own
// selection; the keyboard then leaves that selection alone.
//
// Handlers written as "OpenTheFolder(this.GroupID)" read attributes as
// properties, which current browsers give only for standard attributes: the
// names such handlers use are made into properties holding the attribute's
// value.

var SelectedElements = [];
var SelectElementAnchor = null;

function SelectElementMark(el, on)
{
	el.style.backgroundColor = on ? '#316AC5' : '';
	el.style.color = on ? '#FFFFFF' : '';
}

function SelectElementIsEntry(el)
{
	return !!(el && el.getAttribute && /\bmousedown\s*\(/.test(el.getAttribute('onmousedown') || ''));
}

// The entry a node lies in, or null.
function SelectElementEntryOf(node)
{
	for (var n = node; n && n.nodeType == 1; n = n.parentNode)
		if (SelectElementIsEntry(n)) return n;
	return null;
}

function SelectElementEntries()
{
	var all = document.querySelectorAll('[onmousedown]'), list = [];
	for (var i = 0; i < all.length; i++) if (SelectElementIsEntry(all[i])) list.push(all[i]);
	return list;
}

function SelectElementIndex(el)
{
	for (var i = 0; i < SelectedElements.length; i++) if (SelectedElements[i] == el) return i;
	return -1;
}

function ClearSelection()
{
	for (var i = 0; i < SelectedElements.length; i++) SelectElementMark(SelectedElements[i], false);
	SelectedElements = [];
}

function SelectElementAdd(el)
{
	if (SelectElementIndex(el) >= 0) return;
	SelectedElements.push(el);
	SelectElementMark(el, true);
}

function SelectElementRemove(el)
{
	var i = SelectElementIndex(el);
	if (i < 0) return;
	SelectedElements.splice(i, 1);
	SelectElementMark(el, false);
}

function SelectElementRange(from, to)
{
	var list = SelectElementEntries(), a = list.indexOf(from), b = list.indexOf(to);
	if (a < 0 || b < 0) { SelectElementAdd(to); return; }
	if (a > b) { var t = a; a = b; b = t; }
	for (var i = a; i <= b; i++) SelectElementAdd(list[i]);
}

function SelectElementMouseDown(el, e)
{
	e = e || window.event;
	if (!el) return;
	SelectElementExpose(el);
	if (e && e.button == 2 && SelectElementIndex(el) >= 0) return;
	if (e && e.shiftKey && SelectElementAnchor)
	{
		if (!e.ctrlKey) ClearSelection();
		SelectElementRange(SelectElementAnchor, el);
		return;
	}
	if (e && e.ctrlKey)
	{
		if (SelectElementIndex(el) >= 0) SelectElementRemove(el); else SelectElementAdd(el);
	}
	else
	{
		ClearSelection();
		SelectElementAdd(el);
	}
	SelectElementAnchor = el;
}
var mousedown = SelectElementMouseDown;

function SelectElement(e)
{
	e = e || window.event;
	if (!e || window.mousedown !== SelectElementMouseDown) return;
	if (e.button == 2 || SelectElementEntryOf(e.target)) return;
	if (e.ctrlKey || e.shiftKey) return;
	ClearSelection();
	SelectElementAnchor = null;
}

function GetKeyDown(e)
{
	e = e || window.event;
	if (!e || window.mousedown !== SelectElementMouseDown) return;
	var t = e.target;
	if (t && /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName)) return;
	var key = e.key;
	if (key == 'Escape') { ClearSelection(); return; }
	if ((e.ctrlKey || e.metaKey) && (key == 'a' || key == 'A'))
	{
		var list = SelectElementEntries();
		for (var i = 0; i < list.length; i++) SelectElementAdd(list[i]);
		e.preventDefault();
		return;
	}
	if (key == 'Delete' && SelectedElements.length > 0 && typeof window.Delete == 'function')
	{
		window.Delete('');
		return;
	}
	if (key == 'Enter' && SelectedElements.length == 1)
	{
		var el = SelectedElements[0];
		el.dispatchEvent(new MouseEvent('dblclick', { bubbles: true, cancelable: true }));
	}
}

function SelectedValues(attr)
{
	var values = [];
	for (var i = 0; i < SelectedElements.length; i++)
	{
		var v = SelectedElements[i].getAttribute(attr);
		if (v != null && v != '') values.push(v);
	}
	return values;
}

function SelectedIDs(attr) { return SelectedValues(attr).join(','); }

// Makes the attributes that the element's handlers read as "this.Name"
// readable that way.
function SelectElementExpose(el)
{
	var attrs = el.attributes;
	for (var i = 0; i < attrs.length; i++)
	{
		if (!/^on/i.test(attrs[i].name)) continue;
		var re = /\bthis\.([A-Za-z_]\w*)/g, m;
		while ((m = re.exec(attrs[i].value)) != null)
		{
			var name = m[1];
			if (name in el || !el.hasAttribute(name)) continue;
			(function (n)
			{
				Object.defineProperty(el, n, { configurable: true, get: function () { return el.getAttribute(n); } });
			})(name);
		}
	}
}

document.addEventListener('DOMContentLoaded', function ()
{
	var all = document.querySelectorAll('[onmousedown],[ondblclick],[onclick]');
	for (var i = 0; i < all.length; i++) SelectElementExpose(all[i]);
});
