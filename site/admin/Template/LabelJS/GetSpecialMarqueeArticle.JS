// The topic marquee wizard (Label/GetSpecialMarqueeArticle.asp): the controls
// of the chosen scrolling style (LabelWizard.js).
function SetDisabled(style) { SetMarqueeDisabled(style); }
