// Client functions of the inner-link list (Convention/Inner_Main.asp) and of the bottom
// toolbar's buttons, which run in the list's frame (Convention.JS before
// this). The list writes the variable Page; each row's first cell carries
// its key in InnerID and is an entry of SelectElement.js.

var InnerKind = {form: 'InnerAdd.asp', del: 'InnerDel.asp', key: 'InnerID', word: '\u7ad9\u5185\u94fe\u63a5',
	add: ['InnerAddSave', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u6dfb\u52a0\u7ad9\u5185\u94fe\u63a5</font>'],
	edit: ['InnerEdit', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u4fee\u6539\u7ad9\u5185\u94fe\u63a5</font>']};

function InnerAdd(path) { ConventionAdd(InnerKind); }
function EditInner(path, id) { ConventionEdit(InnerKind, id); }
function InnerControl(path, op) { ConventionControl(InnerKind, op); }
function Delete(path) { ConventionControl(InnerKind, 2); }
