// The friend-link wizard (Label/GetLinkList.asp): the logo size serves the
// lists with logos in the styles 1 and 2; ColNumber the style 2 only.
function SetLogoDisabled(type)
{
	var form = document.forms['myform'];
	var style = FormFieldValue(form, 'ShowStyle');
	var noLogo = String(type) == '0' || style == '3';
	form.LogoWidth.disabled = noLogo;
	form.LogoHeight.disabled = noLogo;
}
function SetDisabled(style)
{
	var form = document.forms['myform'];
	form.ColNumber.disabled = String(style) != '2';
	SetLogoDisabled(FormFieldValue(form, 'LinkType'));
}
