// The picture browser's own functions (Picture/Picture_Main.asp); the
// shared ones are in ChannelFunction.JS, loaded before this script, which
// reads ChannelKind. Group entries carry PictureID and tips.
var ChannelKind = {
	id: 2, name: 'Picture', prefix: 'Picture_', itemAttr: 'PictureID', keyField: 'PicID', item: '图片',
	centre: '图片管理', folderSymbol: 'ViewPictureFolder', addSymbol: 'AddPicture', folderDelete: 'Picture_FolderDel.asp',
	folderEdit: false
};

function ViewPicture(id) { ChannelView(id); }

// Only articles join word snippets.
function AddToJS() { alert('只有文章可以加入自由JS!'); }

// The hover box of a picture group: its tips table and its thumbnail.
function show(tips, on, url)
{
	var box = document.getElementById('mytips');
	if (!box) return;
	if (!on) { box.style.display = 'none'; return; }
	box.innerHTML = '';
	if (url)
	{
		var img = document.createElement('img');
		img.referrerPolicy = 'no-referrer';  // a stored address: it gets no Referer of the console
		img.src = url; img.style.maxWidth = '120px'; img.style.maxHeight = '90px'; img.border = 0;
		box.appendChild(img);
	}
	var holder = document.createElement('div');
	holder.innerHTML = tips || '';
	box.appendChild(holder);
	box.style.height = 'auto';
	var e = window.event;
	box.style.left = ((e ? e.clientX : 0) + 12 + document.body.scrollLeft) + 'px';
	box.style.top = ((e ? e.clientY : 0) + 12 + document.body.scrollTop) + 'px';
	box.style.display = '';
}
