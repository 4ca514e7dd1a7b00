// The topic article list wizard (Label/GetSpecialArticleList.asp): the more
// link serves a chosen topic, never the topic being published ("-1").
function LabelFolderChanged(value) { ShowLabelRow('MoreLinkArea', String(value) != '-1'); }
