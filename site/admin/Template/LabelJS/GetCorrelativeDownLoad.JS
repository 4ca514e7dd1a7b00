// The related download wizard (Label/GetCorrelativeDownLoad.asp); the composer is LabelWizard.js.
