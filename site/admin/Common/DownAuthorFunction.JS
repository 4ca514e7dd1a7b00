// The list Down_AuthorList.asp (its toolbar's buttons call AuthorAdd and AuthorControl, a row's
// double-click EditAuthor); the work is done by DictionaryFunction.JS.
var Dictionary = {
	form: 'Down_AuthorAdd.asp', del: 'Down_OriginDel.asp', list: 'Down_AuthorList.asp', attr: 'AuthorID', word: '作者',
	crumb: '下载管理中心 >> 作者/开发商管理', addSymbol: 'AUTHORADDSAVE', editSymbol: 'AUTHOREDIT'
};
function AuthorAdd(path) { DictionaryAdd(); }
function AuthorControl(path, operation) { DictionaryControl(operation); }
function EditAuthor(path, id) { DictionaryEdit(id); }
