// The dictionary lists' shared client functions (Article_KeyWordList.asp,
// Article_OriginList.asp, ...). The list's own script names its pages in
// the object Dictionary before it calls these: form, del (the delete page),
// list (the list page, sent as Url to a shared delete page; "" for none),
// attr (the row attribute holding the key), word, crumb (the breadcrumb),
// addSymbol and editSymbol (the toolbar modes of the form). The list page
// writes the script variable Page.

// Goes to a page beside the list. The address is made absolute here: the
// toolbar's frame calls these functions, and a relative address would be
// read against the toolbar's page.
function DictionaryGo(url) { location.href = ConsoleUrl(url); }
// Posts to a delete page beside the list (it runs for a POST only).
function DictionaryPost(url) { ConsolePost(ConsoleUrl(url), window); }

function DictionaryToolbar(symbol, opStr)
{
	var frames = ConsoleTop().frames;
	if (!frames['BottomFrame']) return;
	frames['BottomFrame'].location.href = new URL('../Split.asp', document.location.href).href + '?ButtonSymbol=' +
		ConsoleQueryValue(symbol) + '&OpStr=' + ConsoleQueryValue(opStr);
}

function DictionaryAdd()
{
	DictionaryToolbar(Dictionary.addSymbol, Dictionary.crumb + ' >> <font color=red>新增' + Dictionary.word + '</font>');
	DictionaryGo(Dictionary.form);
}

function DictionaryEdit(id)
{
	if (id == null || id === '') { alert('请选择要修改的' + Dictionary.word + '!'); return; }
	DictionaryToolbar(Dictionary.editSymbol, Dictionary.crumb + ' >> <font color=red>修改' + Dictionary.word + '</font>');
	DictionaryGo(Dictionary.form + '?Action=Edit&ID=' + ConsoleQueryValue(id) + '&Page=' + ConsoleQueryValue(Page));
}

// 1 edits the one selected row, 2 deletes the selected rows (after a
// confirmation).
function DictionaryControl(operation)
{
	var ids = SelectedValues(Dictionary.attr);
	if (operation == 1)
	{
		if (ids.length != 1) { alert('请选择一个要修改的' + Dictionary.word + '!'); return; }
		DictionaryEdit(ids[0]);
		return;
	}
	if (ids.length == 0) { alert('请选择要删除的' + Dictionary.word + '!'); return; }
	if (!confirm('确定要删除选中的' + Dictionary.word + '吗?')) return;
	DictionaryPost(Dictionary.del + '?ID=' + ConsoleQueryValue(ids.join(',')) +
		(Dictionary.list ? '&Url=' + ConsoleQueryValue(Dictionary.list) : '') + '&Page=' + ConsoleQueryValue(Page));
}

// The Delete key of the selection script.
function Delete() { DictionaryControl(2); }
