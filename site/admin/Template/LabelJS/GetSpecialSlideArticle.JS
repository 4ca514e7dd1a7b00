// The topic slide wizard (Label/GetSpecialSlideArticle.asp): its OK button calls CheckForm.
function CheckForm() { return InsertScriptFun(); }
