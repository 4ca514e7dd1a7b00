// The list Down_OriginList.asp (its toolbar's buttons call OriginAdd and OriginControl, a row's
// double-click EditOrigin); the work is done by DictionaryFunction.JS.
var Dictionary = {
	form: 'Down_OriginAdd.asp', del: 'Down_OriginDel.asp', list: 'Down_OriginList.asp', attr: 'OriginID', word: '来源',
	crumb: '下载管理中心 >> 来源管理', addSymbol: 'ORIGINADDSAVE', editSymbol: 'ORIGINEDIT'
};
function OriginAdd(path) { DictionaryAdd(); }
function OriginControl(path, operation) { DictionaryControl(operation); }
function EditOrigin(path, id) { DictionaryEdit(id); }
