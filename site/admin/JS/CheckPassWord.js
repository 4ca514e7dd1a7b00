// The password strength meter of the administrator and password forms:
// cells idSM1..idSM3 and texts idSMT0 (none), idSMT1 (weak), idSMT2
// (medium), idSMT3 (strong); classes cssPWD, cssWeak, cssMedium, cssStrong.

// 0 nothing typed, 1 weak, 2 medium, 3 strong: shorter than six
// characters is weak; then one point for each kind of character (lower
// case, upper case, digits, others), a length of ten or more adds one.
function PwdStrength(pwd)
{
	if (pwd == null || pwd == '') return 0;
	if (pwd.length < 6) return 1;
	var kinds = 0;
	if (/[a-z]/.test(pwd)) kinds++;
	if (/[A-Z]/.test(pwd)) kinds++;
	if (/[0-9]/.test(pwd)) kinds++;
	if (/[^a-zA-Z0-9]/.test(pwd)) kinds++;
	if (pwd.length >= 10) kinds++;
	return kinds >= 3 ? 3 : kinds == 2 ? 2 : 1;
}

function EvalPwdStrength(form, pwd)
{
	var level = PwdStrength(pwd);
	var classes = ['cssPWD', 'cssWeak', 'cssMedium', 'cssStrong'];
	for (var i = 1; i <= 3; i++)
	{
		var cell = document.getElementById('idSM' + i);
		if (cell) cell.className = i <= level ? classes[level] : 'cssPWD';
	}
	for (var j = 0; j <= 3; j++)
	{
		var t = document.getElementById('idSMT' + j);
		if (t) t.style.display = j == level ? 'inline' : 'none';
	}
}

if (typeof is_email != 'function')
	window.is_email = function (s) {
		return /^[^\s@<>"']+@[^\s@<>"']+\.[A-Za-z0-9-]+$/.test(s);
	};
