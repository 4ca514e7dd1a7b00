// Writes today's date where the script stands.
(function ()
{
	var d = new Date();
	var days = ['星期日', '星期一', '星期二', '星期三', '星期四', '星期五', '星期六'];
	document.write(d.getFullYear() + '年' + (d.getMonth() + 1) + '月' + d.getDate() + '日 ' + days[d.getDay()]);
})();
