// The article form's functions (Article/Article_Add.asp, form NewsForm).
// The editor frame copies its text into the hidden field Content as it
// changes; SubmitFun checks the form and sends it (the form's submit
// handler, Ctrl+S and the bottom toolbar's 保存文章 all call it).

function ArticleRow(id, shown)
{
	var r = document.getElementById(id);
	if (r) r.style.display = shown ? '' : 'none';
}

// The two tabs: 文章内容 shows the editor, 文章属性 the attributes.
function ChangeFolder(cell)
{
	var content = cell.id == 'ArticleList';
	document.getElementById('ArticleList').className = content ? 'Selected' : 'Default';
	document.getElementById('CreateFolder').className = content ? 'Default' : 'Selected';
	ArticleRow('ContentArea', content);
	ArticleRow('AttributeArea', !content);
}

function ShowPicNews()
{
	var f = document.NewsForm;
	ArticleRow('trpic', f.PicNews.checked);
	f.Slide.disabled = !f.PicNews.checked;
	if (!f.PicNews.checked) f.Slide.checked = false;
}

function ChangesNews()
{
	var on = document.NewsForm.Changes.checked;
	ArticleRow('ContentLink', on);
	if (on) ChangeFolder(document.getElementById('CreateFolder'));
}

function SubmitFun()
{
	var f = document.NewsForm;
	var text = ItemEditorText('ArticleContent');
	if (text != null) f.Content.value = text;
	if (f.title.value.replace(/^\s+|\s+$/g, '') == '') { alert('请输入文章标题!'); f.title.focus(); return false; }
	if (f.Changes.checked)
	{
		var u = f.ChangesUrl.value.replace(/^\s+|\s+$/g, '');
		if (u == '' || u == 'http://') { alert('请输入文章的链接地址!'); ChangeFolder(document.getElementById('CreateFolder')); return false; }
	}
	else if (f.Content.value.replace(/^\s+|\s+$/g, '') == '') { alert('请输入文章内容!'); return false; }
	if (f.Hits.value != '' && isNaN(Number(f.Hits.value))) { alert('初始点击数必须是数字!'); return false; }
	f.submit();
	return false;
}
