// The related picture wizard (Label/GetCorrelativePicture.asp): SelectPicStyle
// shows a sample of the chosen style; an empty or unknown style reads as 5.
function SelectPicStyle(style) { ShowPictureStyle(style, 5); }
