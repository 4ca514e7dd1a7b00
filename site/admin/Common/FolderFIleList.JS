// The file manager's client side (Dialog/FolderFileList.asp in the file
// picker's frame FolderList): marking an entry, moving through folders,
// picking a file into the picker's address field and preview, and the
// folder and file operations (new folder, rename, delete), posted to
// Dialog/FolderFileOperation.asp with their fields. The page declares
// CurrPath, Hypothesized, ShowVirtualPath, ParentPath and CanBackFlag and
// loads JS/Common.js before this file.
// Texts are written as \u escapes: the file is read in the page's code page.

// A value placed in the query string: the characters that would end or
// split it are escaped; the browser encodes the rest in the page's code page.
function FolderListQueryValue(s)
{
	return String(s == null ? '' : s).replace(/%/g, '%25').replace(/&/g, '%26').replace(/#/g, '%23').replace(/\+/g, '%2B');
}

// The picker window around this frame, or null when the list stands alone.
function PickerWindow()
{
	try { if (parent && parent != window && parent.document.getElementById('FileUrl')) return parent; } catch (e) {}
	return null;
}

// The address of `Page` listing a folder, with an operation's fields.
function FolderPageAddress(Page, Path, Operation)
{
	var url = Page + '?CurrPath=' + FolderListQueryValue(Path);
	if (ShowVirtualPath != '') url += '&ShowVirtualPath=' + FolderListQueryValue(ShowVirtualPath);
	return url + (Operation || '');
}

// The list's own address for a folder.
function ListAddress(Path)
{
	return FolderPageAddress('FolderFileList.asp', Path);
}

// Runs an operation on the files (its fields in `Operation`) by posting to
// the operation page, which answers this folder's list again.
function FolderOperation(Operation)
{
	ConsolePost(FolderPageAddress('FolderFileOperation.asp', CurrPath, Operation));
}

function SitePathOf(Name)
{
	return (CurrPath == '/' ? '' : CurrPath) + '/' + Name;
}

// The address a chosen file is handed back as: its site path, which holds
// the installation folder of a site in a sub-folder, so that a page that
// writes it as it stands links the file where it lies.
function AddressOf(Name)
{
	return SitePathOf(Name);
}

var MarkedItem = null;

function MarkItem(Obj)
{
	if (MarkedItem) MarkedItem.className = 'FolderItem';
	MarkedItem = Obj;
	if (Obj) Obj.className = 'FolderSelectItem';
}

function ItemOf(Target)
{
	while (Target && Target.getAttribute)
	{
		if (Target.getAttribute('File') != null || Target.getAttribute('Path') != null) return Target;
		Target = Target.parentNode;
	}
	return null;
}

function ItemName(Obj)
{
	var f = Obj.getAttribute('File');
	return f != null ? f : Obj.getAttribute('Path');
}

function IsFolderItem(Obj)
{
	return Obj.getAttribute('File') == null;
}

// A click anywhere in the list: a folder's name marks the folder, the empty
// space clears the mark (a file's own click marks the file).
function SelectFolder()
{
	var e = window.event;
	var t = e ? e.target : null;
	if (t && MenuHolds(t)) return;
	HideMenu();
	var item = ItemOf(t);
	if (item && IsFolderItem(item)) MarkItem(item);
	else if (!item && !(t && t.getAttribute && t.getAttribute('onclick'))) MarkItem(null);
}

function SelectUpFolder(Obj)
{
	MarkItem(Obj);
}

function OpenParentFolder()
{
	if (CanBackFlag == 1) location.href = ListAddress(ParentPath);
	else alert('\u5df2\u7ecf\u662f\u6700\u4e0a\u7ea7\u76ee\u5f55!');
}

// Adds a visited folder to the picker's folder list and selects it.
function AddFolderList(Path)
{
	var p = PickerWindow();
	if (!p) return;
	var sel = p.document.getElementById('FolderSelectList');
	if (!sel) return;
	for (var i = 0; i < sel.options.length; i++)
		if (sel.options[i].value == Path) { sel.selectedIndex = i; return; }
	var o = p.document.createElement('option');
	o.text = Path;
	o.value = Path;
	sel.options.add(o);
	sel.selectedIndex = sel.options.length - 1;
}

function OpenFolder(Obj)
{
	var Path = SitePathOf(Obj.getAttribute('Path'));
	AddFolderList(Path);
	location.href = ListAddress(Path);
}

function SelectFile(Obj)
{
	HideMenu();
	MarkItem(Obj);
	var p = PickerWindow();
	if (!p) return;
	var Name = Obj.getAttribute('File');
	p.document.getElementById('FileUrl').value = AddressOf(Name);
	try { p.frames['PreviewArea'].location.href = 'Preview.asp?FilePath=' + FolderListQueryValue(SitePathOf(Name)); } catch (e) {}
}

// A double click picks the file: the picker answers its address and closes.
function SetFile(Obj)
{
	SelectFile(Obj);
	var p = PickerWindow();
	if (p && typeof(p.SetFileUrl) == 'function') p.SetFileUrl();
}

function ValidName(Name)
{
	return Name != '' && !/[\\\/:*?"<>|]/.test(Name) && !/^\.+$/.test(Name);
}

function AskName(Question, Value)
{
	var Name = prompt(Question, Value);
	if (Name == null) return null;
	Name = Name.replace(/^\s+|\s+$/g, '');
	if (!ValidName(Name))
	{
		alert('\u540d\u79f0\u4e0d\u80fd\u4e3a\u7a7a,\u4e5f\u4e0d\u80fd\u542b\u6709\\/:*?"<>|\u7b49\u5b57\u7b26!');
		return null;
	}
	return Name;
}

function AddFolderOperation()
{
	var Name = AskName('\u8bf7\u8f93\u5165\u65b0\u76ee\u5f55\u7684\u540d\u79f0:', '');
	if (Name == null) return;
	FolderOperation('&Type=AddFolder&Path=' + FolderListQueryValue(SitePathOf(Name)));
}

function RenameItem(Obj)
{
	Obj = Obj || MarkedItem;
	HideMenu();
	if (!Obj || !ItemOf(Obj)) return;
	var Old = ItemName(Obj);
	var Name = AskName('\u8bf7\u8f93\u5165\u65b0\u7684\u540d\u79f0:', Old);
	if (Name == null || Name == Old) return;
	var q = FolderListQueryValue;
	if (IsFolderItem(Obj))
		FolderOperation('&Type=FolderReName&Path=' + q(CurrPath) + '&OldPathName=' + q(Old) + '&NewPathName=' + q(Name));
	else
		FolderOperation('&Type=FileReName&Path=' + q(CurrPath) + '&OldFileName=' + q(Old) + '&NewFileName=' + q(Name));
}

function DeleteItem(Obj)
{
	Obj = Obj || MarkedItem;
	HideMenu();
	if (!Obj || !ItemOf(Obj)) return;
	var Name = ItemName(Obj);
	var q = FolderListQueryValue;
	if (IsFolderItem(Obj))
	{
		if (!confirm('\u786e\u5b9a\u8981\u5220\u9664\u76ee\u5f55\u201c' + Name + '\u201d\u53ca\u5176\u4e2d\u7684\u5168\u90e8\u6587\u4ef6\u5417?')) return;
		FolderOperation('&Type=DelFolder&Path=' + q(SitePathOf(Name)));
	}
	else
	{
		if (!confirm('\u786e\u5b9a\u8981\u5220\u9664\u6587\u4ef6\u201c' + Name + '\u201d\u5417?')) return;
		FolderOperation('&Type=DelFile&Path=' + q(CurrPath) + '&FileName=' + q(Name));
	}
}

function OpenItem(Obj)
{
	Obj = Obj || MarkedItem;
	HideMenu();
	if (!Obj || !ItemOf(Obj)) return;
	if (IsFolderItem(Obj)) OpenFolder(Obj);
	else SetFile(Obj);
}

// The context menu of an entry: open or pick, rename, delete; and a new
// folder anywhere in the list.
var FolderMenu = null;

function MenuHolds(Node)
{
	while (Node) { if (Node == FolderMenu) return true; Node = Node.parentNode; }
	return false;
}

function MenuEntry(Caption, Action)
{
	var d = document.createElement('div');
	d.className = 'FolderMenuItem';
	d.appendChild(document.createTextNode(Caption));
	d.onclick = function (e) { (e || window.event).stopPropagation(); var item = MarkedItem; HideMenu(); Action(item); };
	d.onmouseover = function () { d.style.background = '#316ac5'; d.style.color = '#ffffff'; };
	d.onmouseout = function () { d.style.background = ''; d.style.color = ''; };
	return d;
}

function ShowMenu(X, Y, Item)
{
	HideMenu();
	FolderMenu = document.createElement('div');
	FolderMenu.id = 'FolderMenu';
	FolderMenu.style.cssText = 'position:absolute;z-index:10;background:#ffffff;border:1px solid #808080;padding:2px;' +
		'font-size:9pt;box-shadow:2px 2px 3px #a0a0a0;cursor:default;min-width:90px';
	var entries = [];
	if (Item && Item.getAttribute('File') != null)
		entries.push(['\u9009\u62e9\u6b64\u6587\u4ef6', OpenItem]);
	else if (Item && Item.getAttribute('Path') != null)
		entries.push(['\u6253\u5f00\u6b64\u76ee\u5f55', OpenItem]);
	if (Item && (Item.getAttribute('File') != null || Item.getAttribute('Path') != null))
	{
		entries.push(['\u91cd\u547d\u540d', RenameItem]);
		entries.push(['\u5220\u9664', DeleteItem]);
	}
	entries.push(['\u65b0\u5efa\u76ee\u5f55', function () { AddFolderOperation(); }]);
	for (var i = 0; i < entries.length; i++)
	{
		var d = MenuEntry(entries[i][0], entries[i][1]);
		d.style.padding = '2px 12px';
		FolderMenu.appendChild(d);
	}
	FolderMenu.style.left = (X + document.documentElement.scrollLeft) + 'px';
	FolderMenu.style.top = (Y + document.documentElement.scrollTop) + 'px';
	document.body.appendChild(FolderMenu);
}

function HideMenu()
{
	if (FolderMenu && FolderMenu.parentNode) FolderMenu.parentNode.removeChild(FolderMenu);
	FolderMenu = null;
}

document.oncontextmenu = function (e)
{
	e = e || window.event;
	var item = ItemOf(e.target);
	if (item && item.getAttribute('File') == null && item.getAttribute('Path') == null) item = null;
	if (item) MarkItem(item);
	ShowMenu(e.clientX, e.clientY, item);
	return false;
};

document.onkeydown = function (e)
{
	e = e || window.event;
	if (e.keyCode == 46) DeleteItem();
	else if (e.keyCode == 113) RenameItem();
	else if (e.keyCode == 27) HideMenu();
};
