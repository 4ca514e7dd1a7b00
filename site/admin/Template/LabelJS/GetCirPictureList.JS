// The picture folder box wizard (Label/GetCirPictureList.asp): SelectPicStyle
// shows a sample of the chosen style (an empty or unknown one reads as 1);
// SetMenuBg and the composer are in LabelWizard.js.
function SelectPicStyle(style) { ShowPictureStyle(style, 1); }
