// Client functions of the login-log list (Convention/Log_Main.asp) and of the bottom
// toolbar's buttons, which run in the list's frame (Convention.JS before
// this). The list writes the variable Page; each row's first cell carries
// its key in LogID and is an entry of SelectElement.js.

// The toolbar's delete button: the chosen rows; rows of yesterday and today stay.
function DelLog(path)
{
	var ids = ConventionSelected('LogID', '\u65e5\u5fd7');
	if (ids != '' && confirm('\u786e\u5b9a\u5220\u9664\u9009\u4e2d\u7684\u65e5\u5fd7\u5417?(\u6628\u5929\u548c\u4eca\u5929\u7684\u65e5\u5fd7\u4e0d\u4f1a\u88ab\u5220\u9664)'))
		ConsolePost(ConventionUrl('LogDel.asp?OpType=1&LogID=' + ConsoleQueryValue(ids) + '&Page=' + ConsoleQueryValue(Page)));
}

// The toolbar's clear-all button: every row older than yesterday.
function DelAllLog(path)
{
	if (confirm('\u786e\u5b9a\u6e05\u9664\u5168\u90e8\u65e5\u5fd7\u5417?(\u6628\u5929\u548c\u4eca\u5929\u7684\u65e5\u5fd7\u4e0d\u4f1a\u88ab\u5220\u9664)'))
		ConsolePost(ConventionUrl('LogDel.asp?OpType=0&Page=' + ConsoleQueryValue(Page)));
}

function Delete(path) { DelLog(path); }
