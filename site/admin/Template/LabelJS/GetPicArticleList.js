// The picture-article wizard (Label/GetPicArticleList.asp): SelectPicStyle
// describes the chosen style (LabelWizard.js).
function SelectPicStyle(style) { ShowArticlePictureStyle(style); }
