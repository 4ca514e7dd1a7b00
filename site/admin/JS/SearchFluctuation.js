// Search panel of the console's left column. It offers the areas whose
// flag (Search...Power, written by the left page) is 'True' and sends a
// search to the area's list page in MainFrame as KeyWord, SearchType,
// StartDate and EndDate, setting the toolbar to the area's search mode.
// Each area's types are the SearchType values its list page reads, in
// order, captioned with the field the list searches for that value.
var openTF = false;

var SearchAreas = {
	Article:   { name: '文章', flag: 'SearchArticlePower', page: 'Article/Article_Main.asp', mode: 'ArticleSearch', dates: true,
	             types: [['0', '标题'], ['1', '内容'], ['2', '关键字'], ['3', '作者'], ['4', '录入者']] },
	Picture:   { name: '图片', flag: 'SearchPicturePower', page: 'Picture/Picture_Main.asp', mode: 'PictureSearch', dates: true,
	             types: [['0', '名称'], ['1', '简介'], ['2', '关键字'], ['3', '作者'], ['4', '录入者']] },
	DownLoad:  { name: '下载', flag: 'SearchDownLoadPower', page: 'DownLoad/Down_Main.asp', mode: 'DownSearch', dates: true,
	             types: [['0', '名称'], ['1', '简介'], ['2', '关键字'], ['3', '开发商'], ['4', '录入者']] },
	Special:   { name: '专题', flag: 'SearchSpecialPower', page: 'Special/Special_Main.asp', mode: 'SpecialSearch', dates: true,
	             types: [['0', '名称'], ['1', '描述']] },
	Link:      { name: '友情链接', flag: 'SearchLinkPower', page: 'Convention/Link_Main.asp', mode: 'LinkSearch', dates: false,
	             types: [['0', '名称'], ['1', '简介']] },
	Manager:   { name: '管理员', flag: 'SearchAdminPower', page: 'User/User_AdminMain.asp', mode: 'ManagerSearch', dates: false,
	             types: [['0', '用户名'], ['1', '简介']] },
	SysLabel:  { name: '系统函数标签', flag: 'SearchSysLabelPower', page: 'Template/Label_Main.asp', mode: 'SysLabelSearch', dates: true,
	             extra: { LabelType: '0' }, types: [['0', '名称'], ['1', '描述'], ['2', '内容']] },
	FreeLabel: { name: '自由标签', flag: 'SearchFreeLabelPower', page: 'Template/Label_Main.asp', mode: 'FreeLabelSearch', dates: true,
	             extra: { LabelType: '1' }, types: [['0', '名称'], ['1', '描述'], ['2', '内容']] },
	SysJS:     { name: '系统 JS', flag: 'SearchSysJSPower', page: 'Template/JS_Main.asp', mode: 'SysJSSearch', dates: true,
	             extra: { JSType: '0' }, types: [['0', '名称'], ['1', '描述'], ['2', '文件名']] },
	FreeJS:    { name: '自由 JS', flag: 'SearchFreeJSPower', page: 'Template/JS_Main.asp', mode: 'FreeJSSearch', dates: true,
	             extra: { JSType: '1' }, types: [['0', '名称'], ['1', '描述'], ['2', '文件名']] }
};
var SearchAreaOrder = ['Article', 'Picture', 'DownLoad', 'Special', 'Link', 'Manager', 'SysLabel', 'FreeLabel', 'SysJS', 'FreeJS'];

function SearchAreaAllowed(area)
{
	var a = SearchAreas[area];
	return !!a && window[a.flag] == 'True';
}

function SearchEl(id) { return document.getElementById(id); }

function SearchPanel()
{
	var panel = SearchEl('SearchPanel');
	if (panel) return panel;
	panel = document.createElement('div');
	panel.id = 'SearchPanel';
	panel.className = 'SearchPanel';
	panel.style.display = 'none';
	panel.innerHTML =
		'<div class="SearchPanelTitle"><span>搜索助理</span><a href="javascript:void(0)" id="SearchClose" title="关闭">×</a></div>' +
		'<form id="SearchForm" method="get" target="MainFrame" accept-charset="GB18030">' +
		'<div class="SearchRow"><label>范围</label><select id="SearchArea"></select></div>' +
		'<div class="SearchRow"><label>类型</label><select name="SearchType" id="SearchType"></select></div>' +
		'<div class="SearchRow"><label>关键字</label><input type="text" name="KeyWord" id="SearchKeyWord"></div>' +
		'<div class="SearchRow SearchDate"><label>起始</label><input type="text" name="StartDate" id="SearchStartDate" placeholder="2024-1-1"></div>' +
		'<div class="SearchRow SearchDate"><label>截止</label><input type="text" name="EndDate" id="SearchEndDate" placeholder="2024-12-31"></div>' +
		'<span id="SearchExtra"></span>' +
		'<div class="SearchRow SearchButtons"><input type="submit" class="buttonstyle" value="搜 索"></div>' +
		'</form>' +
		'<form id="SearchToolbarForm" method="get" action="Split.asp" target="BottomFrame" accept-charset="GB18030" style="display:none">' +
		'<input type="hidden" name="ButtonSymbol" id="SearchToolbarSymbol"><input type="hidden" name="OpStr" id="SearchToolbarOpStr"></form>' +
		'<div class="SearchEmpty" id="SearchEmpty" style="display:none">没有可以搜索的范围</div>';
	document.body.appendChild(panel);
	SearchEl('SearchClose').onclick = function () { SearchPanelClose(); return false; };
	SearchEl('SearchArea').onchange = function () { SearchSetArea(this.value); };
	SearchEl('SearchForm').onsubmit = SearchSubmit;
	return panel;
}

// Fills the area list with the allowed areas and selects `area` when it is one.
function SearchFillAreas(area)
{
	var sel = SearchEl('SearchArea');
	sel.innerHTML = '';
	for (var i = 0; i < SearchAreaOrder.length; i++)
	{
		var key = SearchAreaOrder[i];
		if (!SearchAreaAllowed(key)) continue;
		var o = document.createElement('option');
		o.value = key;
		o.text = SearchAreas[key].name;
		sel.appendChild(o);
	}
	var any = sel.options.length > 0;
	SearchEl('SearchForm').style.display = any ? '' : 'none';
	SearchEl('SearchEmpty').style.display = any ? 'none' : '';
	if (!any) return;
	if (SearchAreaAllowed(area)) sel.value = area;
	SearchSetArea(sel.value);
}

function SearchSetArea(area)
{
	var a = SearchAreas[area];
	if (!a) return;
	var form = SearchEl('SearchForm');
	form.action = a.page;
	var types = SearchEl('SearchType');
	types.innerHTML = '';
	for (var i = 0; i < a.types.length; i++)
	{
		var o = document.createElement('option');
		o.value = a.types[i][0];
		o.text = a.types[i][1];
		types.appendChild(o);
	}
	var dates = form.querySelectorAll('.SearchDate');
	for (var j = 0; j < dates.length; j++) dates[j].style.display = a.dates ? '' : 'none';
	var extra = '';
	for (var k in (a.extra || {})) extra += '<input type="hidden" name="' + k + '" value="' + a.extra[k] + '">';
	SearchEl('SearchExtra').innerHTML = extra;
}

function SearchSubmit()
{
	var area = SearchEl('SearchArea').value;
	var a = SearchAreas[area];
	if (!a || !SearchAreaAllowed(area)) return false;
	var key = SearchEl('SearchKeyWord').value.replace(/^\s+|\s+$/g, '');
	if (key == '') { alert('请输入关键字!'); SearchEl('SearchKeyWord').focus(); return false; }
	if (!a.dates) { SearchEl('SearchStartDate').value = ''; SearchEl('SearchEndDate').value = ''; }
	SearchEl('SearchToolbarSymbol').value = a.mode;
	SearchEl('SearchToolbarOpStr').value = a.name + ' >> <font color=red>搜索结果</font>';
	SearchEl('SearchToolbarForm').submit();
	return true;
}

function SearchPanelClose()
{
	SearchPanel().style.display = 'none';
	openTF = false;
}

// Opens the panel on `area` (called by the list pages' search button).
function initializeSearch(area)
{
	SearchPanel().style.display = '';
	openTF = true;
	SearchFillAreas(area);
	var k = SearchEl('SearchKeyWord');
	if (k && k.offsetParent) try { k.focus(); } catch (e) {}
}

// Sets the open panel up for the section just chosen; with no area the
// panel keeps its list and selects the first allowed area.
function initialSearchAreaOption(area)
{
	if (!openTF) return;
	SearchFillAreas(area);
}
