// The paged folder topic wizard (Label/GetLastChannelSpecialList.asp); the composer is LabelWizard.js.
