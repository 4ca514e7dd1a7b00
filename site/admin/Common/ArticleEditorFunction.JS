// The list Article_EditorList.asp (its toolbar's buttons call EditorAdd and EditorControl, a row's
// double-click EditEditor); the work is done by DictionaryFunction.JS.
var Dictionary = {
	form: 'Article_EditorAdd.asp', del: 'Article_OriginDel.asp', list: 'Article_EditorList.asp', attr: 'EditorID', word: '责任编辑',
	crumb: '文章管理中心 >> 责任编辑管理', addSymbol: 'EDITORADDSAVE', editSymbol: 'EDITOREDIT'
};
function EditorAdd(path) { DictionaryAdd(); }
function EditorControl(path, operation) { DictionaryControl(operation); }
function EditEditor(path, id) { DictionaryEdit(id); }
