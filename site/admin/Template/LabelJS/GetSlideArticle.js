// The slide wizard (Label/GetSlideArticle.asp): its OK button calls CheckForm.
function CheckForm() { return InsertScriptFun(); }
