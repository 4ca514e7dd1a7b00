// The article browser's own functions (Article/Article_Main.asp); the
// shared ones are in ChannelFunction.JS, loaded before this script, which
// reads ChannelKind.
var ChannelKind = {
	id: 1, name: 'Article', prefix: 'Article_', itemAttr: 'ArticleID', keyField: 'NewsID', item: '文章',
	centre: '文章管理', folderSymbol: 'ViewFolder', addSymbol: 'AddArticle', folderDelete: 'Article_Folder_Del.asp',
	folderEdit: true
};

function ViewArticle(id) { ChannelView(id); }

function AddToJS()
{
	var a = SelectedIDs('ArticleID');
	if (a == '') { alert('请选择要加入JS的文章!'); return; }
	ChannelDialog('Article_AddToJS.asp?NewsID=' + ChannelQ(a), 360, 200);
}

function AddToSpecial()
{
	var a = SelectedIDs('ArticleID');
	if (a == '') { alert('请选择要加入专题的文章!'); return; }
	ChannelDialog('Article_AddToSpecial.asp?NewsID=' + ChannelQ(a), 320, 160);
}
