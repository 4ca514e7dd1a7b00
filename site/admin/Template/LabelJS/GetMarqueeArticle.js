// The marquee wizard (Label/GetMarqueeArticle.asp). The direction and the
// background colour belong to the default style (0) only.
function SetDisabled(style)
{
	var form = document.forms['myform'];
	var vertical = String(style) == '1';
	form.MarqueeDirection.disabled = vertical;
	form.MarqueeBgcolor.disabled = vertical;
}
