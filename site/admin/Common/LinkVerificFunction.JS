// Client functions of the review list of friend-link applications
// (Convention/LinkVerific.asp). The page writes the variable Page; each row's
// name carries its link's key in LinkID and is an entry of SelectElement.js
// (Convention.JS before this).

function VerificLink()
{
	var ids = ConventionSelected('LinkID', '\u7ad9\u70b9');
	if (ids != '')
		ConsolePost(ConventionUrl('LinkVerificOK.asp?LinkID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page)));
}

function DeleteLink()
{
	var ids = ConventionSelected('LinkID', '\u7ad9\u70b9');
	if (ids != '' && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u7ad9\u70b9\u5417?'))
		ConsolePost(ConventionUrl('LinkDel.asp?LinkID=' + ConsoleQueryValue(ids) + '&Verific=0&Page=' + ConsoleQueryValue(Page)));
}

function ViewLink(id)
{
	if (id == null || id == '') return;
	OpenWindow(ConventionUrl('LinkView.asp?LinkID=' + ConsoleQueryValue(id)), 520, 440, window);
}
