// Helpers of the console's dialog pages (pages opened in their own window
// whose answer goes back to the page that opened them).
//
// A dialog answers by setting window.returnValue and closing, or by calling
// DialogReturn(value). Its opener learns the answer through the function
// SetDialogValue it defines (Common.js's OpenThenSetValue sets one up): the
// answer is handed over when the dialog window goes away, so it arrives even
// when the window closes before the opener looks at it. An empty answer is
// not handed over: it means the dialog was cancelled.

var DialogAnswered = false;

function DialogHandOver(value)
{
	if (DialogAnswered || typeof value != 'string' || value == '') return;
	try
	{
		if (window.opener && !window.opener.closed && typeof window.opener.SetDialogValue == 'function')
		{
			window.opener.SetDialogValue(value);
			DialogAnswered = true;
		}
	}
	catch (e) {}  // an opener of another site keeps its functions to itself
}

// Gives value to the opener and closes the dialog.
function DialogReturn(value)
{
	window.returnValue = value;
	DialogHandOver(value);
	window.close();
}

window.addEventListener('pagehide', function () { DialogHandOver(window.returnValue); });
