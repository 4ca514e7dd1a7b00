// Right-click menu of the console's list pages.
//
// A page gives the items in one of two ways:
//  - it defines ContextMenuItems, an array of items or a function
//    (entry, event) returning one; entry is the list entry under the pointer
//    (see SelectElement.js) or null. A right click then shows those items
//    instead of the browser's menu; with no items the browser's menu stays.
//  - it calls ShowContextMenu(event, items) itself, e.g. from oncontextmenu.
// An item is {text: 'Open', action: function or script text, disabled: bool}
// or the array [text, action, disabled]; '-' or null draws a separator.
// The menu closes on a choice, a click elsewhere, Escape, scrolling or when
// the window loses focus. Up, Down and Enter move through it and choose.

var ContextMenuBox = null;

function ContextMenuItem(item)
{
	if (item == null || item == '-') return null;
	if (item instanceof Array) return { text: item[0], action: item[1], disabled: !!item[2] };
	return item;
}

function HideContextMenu()
{
	if (ContextMenuBox && ContextMenuBox.parentNode) ContextMenuBox.parentNode.removeChild(ContextMenuBox);
	ContextMenuBox = null;
}

function ContextMenuRun(action)
{
	HideContextMenu();
	if (typeof action == 'function') action();
	else if (action) (new Function(String(action)))();
}

function ContextMenuStyle(el, css)
{
	for (var k in css) el.style[k] = css[k];
}

function ContextMenuRow(item)
{
	var row = document.createElement('div');
	if (!item)
	{
		ContextMenuStyle(row, { height: '1px', margin: '3px 2px', background: '#c7d0da' });
		return row;
	}
	row.textContent = item.text;
	row.setAttribute('data-menu-item', item.disabled ? 'off' : 'on');
	ContextMenuStyle(row, { padding: '3px 18px 3px 16px', whiteSpace: 'nowrap', cursor: 'default',
		color: item.disabled ? '#9aa3ad' : '#1f3550' });
	if (item.disabled) return row;
	row.addEventListener('mouseenter', function () { ContextMenuHighlight(row); });
	row.addEventListener('mousedown', function (e) { e.stopPropagation(); });
	row.addEventListener('click', function (e) { e.stopPropagation(); ContextMenuRun(item.action); });
	row.ContextMenuAction = item.action;
	return row;
}

function ContextMenuHighlight(row)
{
	if (!ContextMenuBox) return;
	var rows = ContextMenuBox.children;
	for (var i = 0; i < rows.length; i++)
	{
		var on = rows[i] == row;
		rows[i].style.background = on ? '#316AC5' : '';
		if (rows[i].getAttribute('data-menu-item') == 'on') rows[i].style.color = on ? '#FFFFFF' : '#1f3550';
		if (on) ContextMenuBox.current = row;
	}
}

function ContextMenuMove(step)
{
	var rows = ContextMenuBox.querySelectorAll('[data-menu-item=on]');
	if (!rows.length) return;
	var at = Array.prototype.indexOf.call(rows, ContextMenuBox.current);
	at = at < 0 ? (step > 0 ? 0 : rows.length - 1) : (at + step + rows.length) % rows.length;
	ContextMenuHighlight(rows[at]);
}

// Shows the menu at the pointer of event e (a mouse event) and returns false,
// so that "return ShowContextMenu(event, items)" also stops the browser's menu.
function ShowContextMenu(e, items)
{
	HideContextMenu();
	e = e || window.event;
	if (e && e.preventDefault) e.preventDefault();
	var box = document.createElement('div');
	ContextMenuStyle(box, { position: 'fixed', zIndex: '10000', minWidth: '120px', padding: '2px',
		background: '#FFFFFF', border: '1px solid #7f8fa3', boxShadow: '2px 2px 4px rgba(0,0,0,0.25)',
		font: '12px/1.6 "SimSun", "WenQuanYi Zen Hei", sans-serif' });
	var line = false;  // a separator waits for an item after it: no leading, trailing or double lines
	for (var i = 0; i < (items || []).length; i++)
	{
		var item = ContextMenuItem(items[i]);
		if (!item) { line = box.children.length > 0; continue; }
		if (line) box.appendChild(ContextMenuRow(null));
		line = false;
		box.appendChild(ContextMenuRow(item));
	}
	if (!box.children.length) return false;
	box.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
	document.body.appendChild(box);
	ContextMenuBox = box;
	var x = e ? e.clientX : 0, y = e ? e.clientY : 0;
	var w = box.offsetWidth, h = box.offsetHeight;
	box.style.left = Math.max(0, Math.min(x, window.innerWidth - w - 2)) + 'px';
	box.style.top = Math.max(0, Math.min(y, window.innerHeight - h - 2)) + 'px';
	return false;
}

function ContextMenuPageItems(e)
{
	var given = window.ContextMenuItems;
	if (typeof given == 'function')
	{
		var entry = typeof SelectElementEntryOf == 'function' ? SelectElementEntryOf(e.target) : null;
		given = given(entry, e);
	}
	return given instanceof Array ? given : null;
}

document.addEventListener('contextmenu', function (e)
{
	if (ContextMenuBox && ContextMenuBox.contains(e.target)) return;
	var items = ContextMenuPageItems(e);
	if (items && items.length) ShowContextMenu(e, items); else HideContextMenu();
});

document.addEventListener('mousedown', function (e)
{
	if (ContextMenuBox && !ContextMenuBox.contains(e.target)) HideContextMenu();
}, true);

document.addEventListener('keydown', function (e)
{
	if (!ContextMenuBox) return;
	if (e.key == 'Escape') HideContextMenu();
	else if (e.key == 'ArrowDown') ContextMenuMove(1);
	else if (e.key == 'ArrowUp') ContextMenuMove(-1);
	else if (e.key == 'Enter' && ContextMenuBox.current) ContextMenuRun(ContextMenuBox.current.ContextMenuAction);
	else return;
	e.preventDefault();
	e.stopPropagation();
}, true);

window.addEventListener('blur', HideContextMenu);
window.addEventListener('scroll', HideContextMenu, true);
