// The paged picture list wizard (Label/GetLastPictureList.asp): SelectPicStyle
// shows a sample of the chosen style; an empty or unknown style reads as 1.
function SelectPicStyle(style) { ShowPictureStyle(style, 1); }
