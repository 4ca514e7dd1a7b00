// The wizard GetLocation.asp; its functions are the shared ones of LabelWizard.js.
