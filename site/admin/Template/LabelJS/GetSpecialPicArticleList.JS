// The topic picture-article wizard (Label/GetSpecialPicArticleList.asp):
// SelectPicStyle describes the chosen style (LabelWizard.js).
function SelectPicStyle(style) { ShowArticlePictureStyle(style); }
