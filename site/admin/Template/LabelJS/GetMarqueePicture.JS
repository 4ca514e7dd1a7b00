// The picture marquee wizard (Label/GetMarqueePicture.asp): the title's length
// and style serve a band that shows the titles only. SetStatus is called
// with true or false, or with the text 'True' or 'False'.
function SetStatus(show)
{
	var form = document.forms['myform'];
	var shown = String(show).toLowerCase() == 'true';
	form.TitleLen.disabled = !shown;
	form.TitleCss.disabled = !shown;
}
