// The wizard GetStripArticle.asp; its functions are the shared ones of LabelWizard.js.
