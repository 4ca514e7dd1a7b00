// Client functions shared by the snippet wizards (Template/JS/Add*JS.asp).
// The wizard's form "myform" names the definition's kind token in its
// attribute data-kind and, in data-fields, the form fields that carry the
// definition's values in their order; "Type?TextField:PictureField" is a
// value given as text when the field Type holds "0", else as a picture.
// The console toolbar's save calls CheckForm().

// The definition: the kind token and the values joined by commas, every
// double quote removed; null (after a message) when a value holds a comma.
function ComposeSnippetConfig(form)
{
	var fields = String(form.getAttribute('data-fields') || '').split(',');
	var values = [form.getAttribute('data-kind')];
	for (var i = 0; i < fields.length; i++)
	{
		var name = fields[i], pair = /^(\w+)\?(\w+):(\w+)$/.exec(name);
		if (pair) name = FormFieldValue(form, pair[1]) == '0' ? pair[2] : pair[3];
		var v = String(FormFieldValue(form, name) || '').replace(/"/g, '');
		if (v.indexOf(',') >= 0)
		{
			alert('错误提示:\n\n属性值中不能含有逗号(,)!');
			var field = form.elements[name];
			try { field.BadCharWarned = field.value; field.focus(); } catch (e) {}
			return null;
		}
		values.push(v);
	}
	return values.join(',');
}

function CheckForm()
{
	var form = document.forms['myform'];
	if (!CheckSnippetInfo(form)) return false;
	var config = ComposeSnippetConfig(form);
	if (config == null) return false;
	form.JSConfig.value = config;
	form.submit();
	return true;
}

// Shows the text block or the picture block of a value by its type field.
function SetSnippetBlocks(typeName, wordId, picId)
{
	var type = document.forms['myform'].elements[typeName];
	var asText = !type || type.value == '0';
	document.getElementById(wordId).style.display = asText ? '' : 'none';
	document.getElementById(picId).style.display = asText ? 'none' : '';
}

function SetNavStatus() { SetSnippetBlocks('NavType', 'NavWord', 'NavPic'); }
function SetMoreLinkStatus() { SetSnippetBlocks('MoreLinkType', 'LinkWord', 'LinkPic'); }
