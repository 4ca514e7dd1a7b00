// The marquee snippet wizard (AddMarqueeArticleJS.asp). CheckForm comes
// from SnippetWizard.js.

// Style 1 (vertical scrolling at intervals) has no direction and no
// background colour: those fields are disabled for it.
function SetDisabled(style)
{
	var form = document.forms['myform'];
	var interval = Number(style) == 1;
	form.MarqueeDirection.disabled = interval;
	form.MarqueeBgcolor.disabled = interval;
}
