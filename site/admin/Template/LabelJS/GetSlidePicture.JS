// The picture slide wizard (Label/GetSlidePicture.asp): its OK button calls CheckForm.
function CheckForm() { return InsertScriptFun(); }
