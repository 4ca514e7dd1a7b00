// The folder topic list wizard (Label/GetArticleTotalSpecialList.asp); the composer is LabelWizard.js.
