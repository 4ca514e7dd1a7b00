// Client functions of the inner-link list (Convention/Inner_Main.asp) and of the bottom
// toolbar's buttons, which run in the list's frame (Convention.JS before
// this). The list writes the variable Page; each row's first cell carries
// its key in InnerID and is an entry of SelectElement.js.

function InnerAdd(path)
{
	ConventionToolbar('InnerAddSave', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u6dfb\u52a0\u7ad9\u5185\u94fe\u63a5</font>');
	location.href = ConventionUrl('InnerAdd.asp');
}

function EditInner(path, id)
{
	if (id == null || id == '') return;
	ConventionToolbar('InnerEdit', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u4fee\u6539\u7ad9\u5185\u94fe\u63a5</font>');
	location.href = ConventionUrl('InnerAdd.asp?Action=Edit&InnerID=' + ConsoleQueryValue(id) + '&Page=' + ConsoleQueryValue(Page));
}

// The toolbar's edit (1) and delete (2) buttons.
function InnerControl(path, op)
{
	var ids = ConventionSelected('InnerID', '\u7ad9\u5185\u94fe\u63a5');
	if (ids == '') return;
	if (op == 1) EditInner(path, ids.split(',')[0]);
	else if (op == 2 && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u7ad9\u5185\u94fe\u63a5\u5417?'))
		location.href = ConventionUrl('InnerDel.asp?InnerID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page));
}

function Delete(path) { InnerControl(path, 2); }
