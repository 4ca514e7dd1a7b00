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
	var chooser = form.ClassList || form.SpecialList || form.SpecialID;
	if (form.LabelFlag.value == '' && chooser) SetLabelFlag(chooser);
	form.LabelContent.value = label;
	form.submit();
	return true;
}

// The label's icon class for the folder (or topic) chosen: the one being
// published or none serves every page (2), a chosen one its list pages (1).
// A wizard's own script may define LabelFolderChanged(value) to follow the
// choice.
function SetLabelFlag(select)
{
	var form = document.forms['myform'];
	if (!form || !form.LabelFlag || !select) return;
	form.LabelFlag.value = (select.value == '-1' || select.value == '0') ? '2' : '1';
	if (typeof LabelFolderChanged == 'function') LabelFolderChanged(select.value);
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

// The picture wizards' style sample: what the chosen picture style (1-5)
// shows, in the area ViewStylePicArea; an empty or unknown style reads as
// `fallback`. The text length serves the styles that show a text only.
function ShowPictureStyle(style, fallback)
{
	var words = { '1': '①:仅显示缩略图', '2': '②:缩略图+名称:上下', '3': '③:缩略图+(名称+简介:上下):左右',
		'4': '④:(名称+简介:上下)+缩略图:左右', '5': '⑤:名称+添加日期:左右' };
	style = String(style == null ? '' : style);
	if (!words[style]) style = String(fallback);
	var area = document.getElementById('ViewStylePicArea');
	if (area) area.innerText = '样式' + words[style];
	ShowLabelRow('ContentLenArea', style == '3' || style == '4');
}

// The marquee wizards: the direction and the background colour belong to
// the default scrolling style (0) only.
function SetMarqueeDisabled(style)
{
	var form = document.forms['myform'];
	var vertical = String(style) == '1';
	if (form.MarqueeDirection) form.MarqueeDirection.disabled = vertical;
	if (form.MarqueeBgcolor) form.MarqueeBgcolor.disabled = vertical;
}

// The article picture wizards' style sample (styles 1-3); style 1 shows no
// article text.
function ShowArticlePictureStyle(style)
{
	var words = { '1': '样式一：图片在上，标题在下', '2': '样式二：图片在左，标题和内容在右', '3': '样式三：标题和内容在左，图片在右' };
	var area = document.getElementById('ViewStylePicArea');
	if (area) area.innerText = words[String(style)] || '';
	ShowLabelRow('ContentLenArea', String(style) != '1');
}
