// The article list wizard (Label/GetArticleList.asp); the composer is LabelWizard.js.
// The more-link row belongs to the list of all articles only.
function SetStatus(radio) { ShowLabelRow('MoreLinkArea', radio && radio.value == '0'); }
