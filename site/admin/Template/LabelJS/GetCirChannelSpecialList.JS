// The folder topic box wizard (Label/GetCirChannelSpecialList.asp); SetMenuBg and the
// composer are in LabelWizard.js.
