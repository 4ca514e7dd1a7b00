// The download folder box wizard (Label/GetCirDownLoadList.asp); SetMenuBg and the
// composer are in LabelWizard.js.
