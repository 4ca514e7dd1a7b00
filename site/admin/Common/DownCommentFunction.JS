// The download comment list (Down_CommentMain.asp): the shared comment
// list functions (CommentFunction.JS) over the channel's pages.
var CommentPages = { view: 'Down_CommentView.asp', verific: 'Down_CommentVerific.asp', del: 'Down_CommentDel.asp' };
document.write('<script language="JavaScript" src="../Common/CommentFunction.JS"><\/script>');
