// Puts the caret into the first text field of a page that has one.
window.addEventListener('load', function ()
{
	var f = document.querySelector('input[type=text]:not([disabled]):not([readonly]), textarea:not([disabled])');
	if (f && f.offsetParent && document.body && document.body.getAttribute('data-nofocus') == null) try { f.focus(); } catch (e) {}
});
