// The column-list snippet wizard (AddClassJS.asp). CheckForm and the
// navigation blocks come from SnippetWizard.js.

// A property radio was clicked: recommended and popular lists are the same
// list of another choice of articles, so no other field changes.
function SetStatus(radio)
{
	return radio && radio.checked;
}
