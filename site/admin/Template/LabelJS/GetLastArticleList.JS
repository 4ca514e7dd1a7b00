// The wizard GetLastArticleList.asp; its functions are the shared ones of LabelWizard.js.
