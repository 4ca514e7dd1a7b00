// Client functions of the announcement list (Convention/Announce_Main.asp) and of the bottom
// toolbar's buttons, which run in the list's frame (Convention.JS before
// this). The list writes the variable Page; each row's first cell carries
// its key in AnnounceID and is an entry of SelectElement.js.

var AnnounceKind = {form: 'AnnounceAdd.asp', del: 'AnnounceDel.asp', key: 'AnnounceID', word: '\u516c\u544a',
	add: ['AnnounceAddSave', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u6dfb\u52a0\u516c\u544a</font>'],
	edit: ['AnnounceEdit', '\u5e38\u89c4\u7ba1\u7406 >> <font color=red>\u4fee\u6539\u516c\u544a</font>']};

function AnnounceAdd(path) { ConventionAdd(AnnounceKind); }
function EditAnnounce(path, id) { ConventionEdit(AnnounceKind, id); }
function AnnounceControl(path, op) { ConventionControl(AnnounceKind, op); }
function Delete(path) { ConventionControl(AnnounceKind, 2); }
