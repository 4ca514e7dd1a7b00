// The picture list wizard (Label/GetPictureList.asp): SelectPicStyle shows a
// sample of the chosen style; an empty or unknown style reads as 1.
function SelectPicStyle(style) { ShowPictureStyle(style, 1); }
