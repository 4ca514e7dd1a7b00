// The paged topic article wizard (Label/GetLastSpecialArticle.asp); the composer is LabelWizard.js.
