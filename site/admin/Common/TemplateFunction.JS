// Client functions of the template list (Template/Template.asp) and of the
// bottom toolbar's template buttons, which run in the list's frame. The
// list writes the variables Page, ChannelID and TemplateType before this
// script; each row's name carries its template's key in SelectObjID and is
// an entry of SelectElement.js. A right click offers the same commands and
// "set as default". Every page these open reloads the template frame page
// (Template_Main.asp) at the same list page and filter.

function TemplateTrim(s) { return String(s == null ? '' : s).replace(/^\s+|\s+$/g, ''); }

// A page of the template folder as a whole address: these functions also
// run from the toolbar's buttons, where a relative address would be read
// against the toolbar's folder.
function TemplateUrl(page) { return ConsoleUrl(page, document.baseURI); }

// The list page and filter, for the address of a page this list opens.
function TemplateScope()
{
	return 'Page=' + ConsoleQueryValue(TemplateTrim(Page)) + '&ChannelID=' + ConsoleQueryValue(TemplateTrim(ChannelID)) +
		'&TemplateType=' + ConsoleQueryValue(TemplateTrim(TemplateType));
}

function TemplateSelected()
{
	var ids = SelectedIDs('SelectObjID');
	if (ids == '') alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u8bf7\u5148\u9009\u62e9\u6a21\u677f!');
	return ids;
}

function TemplateOne()
{
	var ids = TemplateSelected();
	if (ids.indexOf(',') >= 0) { alert('\u64cd\u4f5c\u63d0\u793a:\n\n\u4e00\u6b21\u53ea\u80fd\u9009\u62e9\u4e00\u4e2a\u6a21\u677f!'); return ''; }
	return ids;
}

// The form tab of the frame page, for a new template.
function AddTemplate(path)
{
	parent.location.href = TemplateUrl('Template_Main.asp?' + TemplateScope() + '&EL=TemplateAdd');
}

// The form tab of the frame page, editing template id.
function EditTemplate(path, id)
{
	if (!id) return;
	parent.location.href = TemplateUrl('Template_Main.asp?' + TemplateScope() + '&Action=Modify&TemplateID=' +
		ConsoleQueryValue(id) + '&EL=TemplateAdd');
}

// The toolbar's edit (1) and delete (2) buttons.
function TemplateControl(path, op)
{
	if (op == 1)
	{
		var id = TemplateOne();
		if (id != '') EditTemplate(path, id);
	}
	else if (op == 2) Delete(path);
}

function Delete(path)
{
	var ids = TemplateSelected();
	if (ids == '' || !confirm('\u786e\u5b9a\u8981\u5220\u9664\u9009\u4e2d\u7684\u6a21\u677f\u5417?\n\n\u6a21\u677f\u6587\u4ef6\u4ecd\u4fdd\u7559\u5728\u6a21\u677f\u76ee\u5f55\u4e2d\u3002')) return;
	ConsolePost(TemplateUrl('TemplateDel.asp?Templateid=' + ConsoleQueryValue(ids) + '&' + TemplateScope()));
}

function SetDefaultTemplate()
{
	var id = TemplateOne();
	if (id != '') ConsolePost(TemplateUrl('TemplateSetDefault.asp?TemplateID=' + ConsoleQueryValue(id) + '&' + TemplateScope()));
}

function ContextMenuItems(entry)
{
	var count = SelectedElements.length;
	return [
		['\u5bfc\u5165\u6a21\u677f', function () { AddTemplate('Template/'); }],
		['\u7f16\u8f91\u6a21\u677f', function () { TemplateControl('Template/', 1); }, count != 1],
		['\u5220\u9664\u6a21\u677f', function () { TemplateControl('Template/', 2); }, count == 0],
		'-',
		['\u8bbe\u4e3a\u9ed8\u8ba4', SetDefaultTemplate, count != 1]
	];
}
