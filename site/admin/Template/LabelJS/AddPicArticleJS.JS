// The picture-article snippet wizard (AddPicArticleJS.asp). CheckForm
// comes from SnippetWizard.js.

// Shows a sample of style 1 (picture over title), 2 (picture left of title
// and excerpt) or 3 (title and excerpt left of the picture) in the cell
// ViewStylePicArea; style 1 shows no excerpt, so its length is hidden.
function SelectPicStyle(style)
{
	var pic = '<div style="width:60px;height:45px;border:1px solid #7f9db9;background:#e4eaf1;text-align:center;line-height:45px">ͼƬ</div>';
	var words = '<div><b>文章标题</b></div><div style="color:#666">文章内容简介……</div>';
	var samples = {
		1: '<table align="center"><tr><td align="center">' + pic + '<b>文章标题</b></td></tr></table>',
		2: '<table align="center"><tr><td>' + pic + '</td><td>' + words + '</td></tr></table>',
		3: '<table align="center"><tr><td>' + words + '</td><td>' + pic + '</td></tr></table>'
	};
	var area = document.getElementById('ViewStylePicArea');
	if (area) area.innerHTML = samples[style] || '';
	var row = document.getElementById('ContentLenArea');
	if (row) row.style.display = Number(style) == 1 ? 'none' : '';
}
