// The list Picture_AuthorList.asp (its toolbar's buttons call AuthorAdd and AuthorControl, a row's
// double-click EditAuthor); the work is done by DictionaryFunction.JS.
var Dictionary = {
	form: 'Picture_AuthorAdd.asp', del: 'Picture_OriginDel.asp', list: 'Picture_AuthorList.asp', attr: 'AuthorID', word: '作者',
	crumb: '图片管理中心 >> 作者管理', addSymbol: 'AUTHORADDSAVE', editSymbol: 'AUTHOREDIT'
};
function AuthorAdd(path) { DictionaryAdd(); }
function AuthorControl(path, operation) { DictionaryControl(operation); }
function EditAuthor(path, id) { DictionaryEdit(id); }
