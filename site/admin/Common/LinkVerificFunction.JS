// Client functions of the review list of friend-link applications
// (Convention/LinkVerific.asp). The page writes the variable Page; each row's
// name carries its link's key in LinkID and is an entry of SelectElement.js.

function LinkVerificUrl(page) { return new URL(page, document.baseURI).href; }

function LinkVerificSelected()
{
	var ids = SelectedIDs('LinkID');
	if (ids == '') alert('\u8bf7\u5148\u9009\u62e9\u7ad9\u70b9!');
	return ids;
}

function VerificLink()
{
	var ids = LinkVerificSelected();
	if (ids != '')
		location.href = LinkVerificUrl('LinkVerificOK.asp?LinkID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page));
}

function DeleteLink()
{
	var ids = LinkVerificSelected();
	if (ids != '' && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u7ad9\u70b9\u5417?'))
		location.href = LinkVerificUrl('LinkDel.asp?LinkID=' + ConsoleQueryValue(ids) + '&Verific=0&Page=' + ConsoleQueryValue(Page));
}

function ViewLink(id)
{
	if (id == null || id == '') return;
	OpenWindow(LinkVerificUrl('LinkView.asp?LinkID=' + ConsoleQueryValue(id)), 520, 440, window);
}
