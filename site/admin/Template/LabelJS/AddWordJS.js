// The word-list snippet wizard (AddWordJS.asp). CheckForm and the
// navigation and link blocks come from SnippetWizard.js.

// Shows a sample of the list style "A" to "E" in the cell ViewStylePicArea.
function SelectPicStyle(style)
{
	var title = '<b>文章标题</b>', date = '<span style="color:#999">2005-10-1</span>';
	var text = '<span style="color:#666">文章内容简介……</span>';
	var samples = {
		A: '· ' + title + ' ' + date,
		B: '· ' + title + '<br>' + text,
		C: title + ' ' + date + '<br>' + text + ' [详细]',
		D: '<table><tr><td style="border:1px solid #7f9db9">' + title + '<br>' + text + '</td></tr></table>',
		E: '<table><tr><td>' + title + '</td><td>' + date + '</td></tr></table>'
	};
	var area = document.getElementById('ViewStylePicArea');
	if (area) area.innerHTML = '<div style="text-align:left;padding:4px">' + (samples[style] || '') + '</div>';
}
