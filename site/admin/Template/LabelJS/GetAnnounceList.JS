// The announcement wizard (Label/GetAnnounceList.asp): the rows each
// announcement type needs (an empty type reads as 0, the plain list).
function ChangeArea(type)
{
	type = String(type == null || type === '' ? '0' : type);
	ShowLabelRow('OpenArea', type == '1');
	ShowLabelRow('MarqueeArea', type == '2');
	ShowLabelRow('MarqueeSpeedArea', type == '2');
	ShowLabelRow('DisplayMode', type != '1');
	var open = FormFieldValue(document.forms['myform'], 'OpenType');
	if (type != '1') ChangeOpenType(open);
}
function ChangeOpenType(open)
{
	var type = FormFieldValue(document.forms['myform'], 'AnnounceType') || '0';
	ShowLabelRow('OpenArea', type == '1' || (type != '1' && String(open) == '0'));
}
