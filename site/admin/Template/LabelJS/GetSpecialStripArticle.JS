// The topic headline wizard (Label/GetSpecialStripArticle.asp); the composer is LabelWizard.js.
