// The channels' comment lists (Article_CommentMain.asp, Picture_CommentMain.asp, Down_CommentMain.asp).
// The list writes Page, the prepared filters ClassID and InfoID and its
// channel's CommentPages (view, verific, del); rows carry CommentID.

// Goes to a page beside the list (an absolute address: see DictionaryGo).
function CommentGo(url) { location.href = ConsoleUrl(url); }
// Posts to the approval or delete page (they run for a POST only).
function CommentPost(url) { ConsolePost(ConsoleUrl(url), window); }

function CommentFilters()
{
	return '&ClassID=' + ConsoleQueryValue(ClassID) + '&InfoID=' + ConsoleQueryValue(InfoID) + '&Page=' + ConsoleQueryValue(Page);
}

function ViewComment(id)
{
	if (id == null || id === '') return;
	OpenWindow(CommentPages.view + '?CommentID=' + ConsoleQueryValue(id), 460, 420);
}

// type 1 approves, 0 withdraws; id one comment, or 0 for the selected rows.
function Verific(type, id)
{
	var ids = id && id != '0' ? String(id) : SelectedIDs('CommentID');
	if (ids == '') { alert('请选择要审核的评论!'); return; }
	CommentPost(CommentPages.verific + '?VerificType=' + type + '&CommentID=' + ConsoleQueryValue(ids) + CommentFilters());
}

function DelComment()
{
	var ids = SelectedIDs('CommentID');
	if (ids == '') { alert('请选择要删除的评论!'); return; }
	if (!confirm('确定要删除选中的评论吗?')) return;
	CommentPost(CommentPages.del + '?CommentID=' + ConsoleQueryValue(ids) + CommentFilters());
}

function Delete() { DelComment(); }

function CommentBack()
{
	try { top.frames['LeftFrame'].frames['LeftInfoFrame'].SetEnabledStatus(false); } catch (e) {}
	var back = null;
	try { back = top.CommonComment && top.CommonComment.FromUrl; } catch (e) {}
	if (back) location.href = back; else history.back();
}
