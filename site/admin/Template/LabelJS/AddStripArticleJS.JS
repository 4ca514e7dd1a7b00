// The headline snippet wizard (AddStripArticleJS.asp). Its functions
// (CheckForm, SetNavStatus) are the shared ones of SnippetWizard.js.
