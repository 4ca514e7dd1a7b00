// The list Down_KeyWordList.asp (its toolbar's buttons call KeyWordAdd and KeyWordControl, a row's
// double-click EditKeyWord); the work is done by DictionaryFunction.JS.
var Dictionary = {
	form: 'Down_KeyWordAdd.asp', del: 'Down_KeyWordDel.asp', list: '', attr: 'KeyWordID', word: '关键字',
	crumb: '下载管理中心 >> 关键字管理', addSymbol: 'KEYWORDADDSAVE', editSymbol: 'KEYWORDEDIT'
};
function KeyWordAdd(path) { DictionaryAdd(); }
function KeyWordControl(path, operation) { DictionaryControl(operation); }
function EditKeyWord(path, id) { DictionaryEdit(id); }
