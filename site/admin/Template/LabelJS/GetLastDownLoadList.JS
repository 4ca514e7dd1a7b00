// The paged download list wizard (Label/GetLastDownLoadList.asp); the composer is LabelWizard.js.
