// The wizard GetCorrelativeArticle.asp; its functions are the shared ones of LabelWizard.js.
