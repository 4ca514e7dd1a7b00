// The download browser's own functions (DownLoad/Down_Main.asp); the
// shared ones are in ChannelFunction.JS, loaded before this script, which
// reads ChannelKind. Download entries carry DownID, also the preview's key
// field (name 'Down').
var ChannelKind = {
	id: 3, name: 'Down', prefix: 'Down_', itemAttr: 'DownID', keyField: 'DownID', item: '下载',
	centre: '下载管理', folderSymbol: 'ViewDownFolder', addSymbol: 'AddDown', folderDelete: 'Down_FolderDel.asp',
	folderEdit: false
};

function ViewDown(id) { ChannelView(id); }

// Only articles join word snippets.
function AddToJS() { alert('只有文章可以加入自由JS!'); }
