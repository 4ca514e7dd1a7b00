// The picture-article wizard (Label/GetPicArticleList.asp): SelectPicStyle
// describes the chosen style; style 1 shows no article text.
function SelectPicStyle(style)
{
	var words = { '1': '样式一：图片在上，标题在下', '2': '样式二：图片在左，标题和内容在右', '3': '样式三：标题和内容在左，图片在右' };
	var area = document.getElementById('ViewStylePicArea');
	if (area) area.innerText = words[String(style)] || '';
	ShowLabelRow('ContentLenArea', String(style) != '1');
}
