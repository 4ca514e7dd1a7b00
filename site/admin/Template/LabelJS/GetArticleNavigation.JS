// The wizard GetArticleNavigation.asp; its functions are the shared ones of LabelWizard.js.
