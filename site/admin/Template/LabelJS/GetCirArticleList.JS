// The folder-box wizard (Label/GetCirArticleList.asp); SetMenuBg and the
// composer are in LabelWizard.js.
