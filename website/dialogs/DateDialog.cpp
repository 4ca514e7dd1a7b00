/*
 * Writes the date dialog as two fixed pieces of HTML and script with two script variables between
 * them. The server supplies only the current day and time and the choice of answer form; filling
 * the selects, following the month's length and returning the answer happen in the browser.
 */
#include "website/dialogs/DateDialog.h"

#include <cstdio>
#include <string>

#include "host/core/DateFunctions.h"
#include "host/page/Request.h"

namespace qw::site {

namespace {

// Ends inside an open script element, so what render writes next is script; kTail closes the
// element.
constexpr const char* kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>选择日期</title>
<script language="JavaScript" src="../JS/Public.js"></script>
<style type="text/css">
body { margin: 6px; background: #F1FAFA; font: 12px sans-serif; overflow: hidden; }
select { font: 12px sans-serif; }
#DateButtons { margin-top: 10px; text-align: center; }
</style>
</head>
<body>
<div><select id="DateYear"></select>年<select id="DateMonth"></select>月<select id="DateDay"></select>日</div>
<div id="DateButtons"><input type="button" id="DateOk" value="确定"> <input type="button" id="DateCancel" value="取消"></div>
<script language="JavaScript">
)";

// Reads DateToday and DateShowNow while it loads. DateDays asks for day 0 of the month after the
// chosen one, which is the chosen month's last day: new Date(2024, 2, 0) is 29 February. When the
// year or month changes, the chosen day is lowered to fit, so 31 January becomes 29 February in
// 2024 and 28 in 2023.
constexpr const char* kTail = R"(
function DateFill(select, from, to, chosen)
{
	select.options.length = 0;
	for (var i = from; i <= to; i++)
	{
		var o = document.createElement('option');
		o.value = o.text = String(i);
		if (i == chosen) o.selected = true;
		select.appendChild(o);
	}
}
var DateY = document.getElementById('DateYear'), DateM = document.getElementById('DateMonth'),
	DateD = document.getElementById('DateDay');
function DateDays() { return new Date(Number(DateY.value), Number(DateM.value), 0).getDate(); }
function DateMonthChanged()
{
	var day = Math.min(Number(DateD.value) || DateToday.d, DateDays());
	DateFill(DateD, 1, DateDays(), day);
}
// From 1900, so that a birthday can be chosen too; ten years ahead.
DateFill(DateY, 1900, DateToday.y + 10, DateToday.y);
DateFill(DateM, 1, 12, DateToday.m);
DateFill(DateD, 1, DateDays(), DateToday.d);
DateY.addEventListener('change', DateMonthChanged);
DateM.addEventListener('change', DateMonthChanged);
function DateOk()
{
	var v = DateY.value + '-' + DateM.value + '-' + DateD.value;
	if (DateShowNow) v += ' ' + DateToday.time;
	DialogReturn(v);
}
document.getElementById('DateOk').addEventListener('click', DateOk);
document.getElementById('DateCancel').addEventListener('click', function () { window.close(); });
document.addEventListener('keydown', function (e)
{
	if (e.key == 'Escape') window.close();
	else if (e.key == 'Enter') DateOk();
});
</script>
</body>
</html>
)";

}  // namespace

void DateDialog::render() {
  if (!loggedIn()) services().refuse(Services::Refusal::Close);
  // The clock is read once, so the date and the time parts belong to the same moment even around
  // midnight.
  const Variant now = Now();
  char time[16];
  // The hour has no leading zero, minutes and seconds have two digits: 9:05:07. The longest time
  // takes eight characters and the terminator, well within the buffer.
  std::snprintf(time, sizeof time, "%d:%02d:%02d", static_cast<int>(Hour(now).lng()), static_cast<int>(Minute(now).lng()),
                static_cast<int>(Second(now).lng()));
  // Only the exact text "true" counts, and just the resulting flag reaches the script, not the
  // request's text.
  const bool showNow = request().QueryString("shownow").text() == "true";
  write(kHead);
  // Must be written before kTail, whose script uses both variables as soon as it runs.
  write("var DateToday = {y: " + std::to_string(Year(now).lng()) + ", m: " + std::to_string(Month(now).lng()) +
        ", d: " + std::to_string(Day(now).lng()) + ", time: '" + time + "'};\nvar DateShowNow = " +
        (showNow ? "true" : "false") + ";\n");
  write(kTail);
}

}  // namespace qw::site
