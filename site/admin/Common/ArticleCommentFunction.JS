// The list Article_CommentMain.asp (its buttons call Verific, DelComment and CommentBack, a row's
// double-click ViewComment); the list writes its channel's CommentPages, and the work is
// done by CommentFunction.JS, which the list loads first.
