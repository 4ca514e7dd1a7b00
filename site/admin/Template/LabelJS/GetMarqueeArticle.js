// The marquee wizard (Label/GetMarqueeArticle.asp): the controls of the
// chosen scrolling style (LabelWizard.js).
function SetDisabled(style) { SetMarqueeDisabled(style); }
