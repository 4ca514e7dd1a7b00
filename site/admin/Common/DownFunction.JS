// The download browser's functions (DownLoad/Down_Main.asp): the channel
// browsers' shared functions (ChannelFunction.JS) over this description of
// the channel, and the preview the list's entries call (ViewDown).
var ChannelPage = {
	prefix: 'Down_', key: 'DownID', viewKey: 'DownID', channel: 3, word: '下载', area: '下载管理',
	folderSymbol: 'ViewDownFolder', addSymbol: 'AddDown', folderEdit: ''
};
document.write('<script language="JavaScript" src="../Common/ChannelFunction.JS"><\/script>');

function ViewDown(id) { ChannelView(id); }
