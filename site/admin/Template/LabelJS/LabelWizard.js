// Client functions shared by the label wizards (Template/Label/Get*.asp).
// The wizard's form "myform" names the label function in its attribute
// data-kind and, in data-fields, the form fields that carry the label's
// values in the function's order: "Field", "Type?TextField:PictureField"
// (text when the field Type holds "0", else the picture), "Field=x" (x when
// the form has no such field) or "=x" (always x). data-captions names each
// value for the messages. The label is composed from that list only.

// The label text "{$Name(v0,v1,...)}", or null (after a message naming the
// field) when a value holds a character a label value may not hold.
function ComposeLabel(form)
{
	var fields = String(form.getAttribute('data-fields') || '').split(',');
	var captions = String(form.getAttribute('data-captions') || '').split(',');
	var values = [];
	for (var i = 0; i < fields.length; i++)
	{
		var name = fields[i], fallback = '', v;
		var eq = name.indexOf('=');
		if (eq >= 0) { fallback = name.substring(eq + 1); name = name.substring(0, eq); }
		var pair = /^(\w+)\?(\w+):(\w+)$/.exec(name);
		if (pair) name = FormFieldValue(form, pair[1]) == '0' ? pair[2] : pair[3];
		v = name == '' ? null : FormFieldValue(form, name);
		if (v == null) v = fallback;
		if (/[,{}$"]/.test(v))
		{
			alert('错误提示:\n\n' + (captions[i] || name) + '中不能含有逗号(,)、{、}、$或双引号!');
			try { form.elements[name].focus(); } catch (e) {}
			return null;
		}
		values.push(v);
	}
	return '{$' + form.getAttribute('data-kind') + '(' + values.join(',') + ')}';
}

function InsertScriptFun()
{
	var form = document.forms['myform'];
	if (String(form.LabelName.value).replace(/^\s+|\s+$/g, '') == '')
	{
		alert('请输入标签名称!');
		form.LabelName.focus();
		return false;
	}
	var label = ComposeLabel(form);
	if (label == null) return false;
	if (form.LabelFlag.value == '' && form.ClassList) SetLabelFlag(form.ClassList);
	form.LabelContent.value = label;
	form.submit();
	return true;
}

// The label's icon class for the folder chosen: the folder being published
// or none serves every page (2), a chosen folder its list pages (1).
function SetLabelFlag(select)
{
	var form = document.forms['myform'];
	if (!form || !form.LabelFlag || !select) return;
	form.LabelFlag.value = (select.value == '-1' || select.value == '0') ? '2' : '1';
}

// Shows the text block or the picture block of a value by its type field.
function SetLabelBlocks(typeName, wordId, picId)
{
	var type = document.forms['myform'].elements[typeName];
	var asText = !type || type.value == '0';
	var word = document.getElementById(wordId), pic = document.getElementById(picId);
	if (word) word.style.display = asText ? '' : 'none';
	if (pic) pic.style.display = asText ? 'none' : '';
}

function SetNavStatus() { SetLabelBlocks('NavType', 'NavWord', 'NavPic'); }
function SetMoreLinkStatus() { SetLabelBlocks('MoreLinkType', 'LinkWord', 'LinkPic'); }
function SetMenuBg() { SetLabelBlocks('MenuBgType', 'MenuBgColor', 'MenuBgPic'); }

// Shows or hides a row of the form by its id.
function ShowLabelRow(id, shown)
{
	var row = document.getElementById(id);
	if (row) row.style.display = shown ? '' : 'none';
}
