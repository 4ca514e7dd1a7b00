// The download list wizard (Label/GetDownLoadList.asp); the composer is LabelWizard.js.
// The more-link row belongs to the list of all downloads only.
function SetStatus(radio) { ShowLabelRow('MoreLinkArea', radio && radio.value == '0'); }
