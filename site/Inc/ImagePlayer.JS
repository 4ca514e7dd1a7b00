// The picture player of a picture group's page. The page defines, after
// loading this file: imageIDsArray (the pictures' names), ImageSrcArray (their
// addresses), SHOWINGSTRING (the counter text, "@ImageNum@" standing for the
// number shown), numImgs, begImg, buttonImgPfx, buttonOnArray, buttonOffArray,
// _PRELOADRANGE; and the elements imgp (the picture), pnumDiv (the counter),
// div2 (the name), div1 (the thumbnail strip), the select speedMenu and the
// button images playbtn, stopbtn, prevbtn, fowdbtn.
//
// Names and addresses are set as DOM properties (textContent, src, title),
// never written as markup, so whatever a name holds stays text.
(function () {
  var SPEEDS = [2000, 4000, 7000];  // fast, middle, slow (milliseconds a picture stays)
  var delay = SPEEDS[1];
  var current = 0;
  var timer = null;
  var picture = null;
  var thumbs = [];

  function byId(id) { return document.getElementById(id); }
  function button(name) { return document.getElementsByName(name)[0] || null; }
  function count() { return typeof numImgs === 'number' ? numImgs : 0; }

  function setButtonImage(name, on, index) {
    var img = button(name);
    if (img && typeof buttonImgPfx === 'string')
      img.src = buttonImgPfx + (on ? buttonOnArray : buttonOffArray)[index];
  }

  function show(n) {
    if (count() === 0 || !picture) return;
    current = (n % count() + count()) % count();
    picture.src = ImageSrcArray[current];
    picture.alt = imageIDsArray[current];
    picture.title = imageIDsArray[current];
    var counter = byId('pnumDiv');
    if (counter) {
      var parts = String(SHOWINGSTRING).split('@ImageNum@');
      counter.innerHTML = '';
      // The counter text is the page's own markup; the number is text.
      var before = document.createElement('span');
      before.innerHTML = parts[0];
      counter.appendChild(before);
      var number = document.createElement('span');
      number.textContent = String(current + 1);
      counter.appendChild(number);
      var after = document.createElement('span');
      after.innerHTML = parts.length > 1 ? parts[1] : '';
      counter.appendChild(after);
    }
    var name = byId('div2');
    if (name) name.textContent = imageIDsArray[current];
    for (var i = 0; i < thumbs.length; i++)
      thumbs[i].style.borderColor = i === current ? '#5295f2' : '#ffffff';
    preload(current);
  }

  function preload(from) {
    var range = typeof _PRELOADRANGE === 'number' ? _PRELOADRANGE : count();
    for (var i = 0; i < range && i < count(); i++) {
      var k = (from + i) % count();
      if (!arrPreload[k]) {
        arrPreload[k] = new Image();
        arrPreload[k].src = ImageSrcArray[k];
      }
    }
  }

  function tick() { show(current + 1); }

  window.play = function () {
    if (timer) clearInterval(timer);
    timer = setInterval(tick, delay);
    setButtonImage('playbtn', true, 0);
    setButtonImage('stopbtn', false, 1);
  };
  window.stop = function () {
    if (timer) clearInterval(timer);
    timer = null;
    setButtonImage('playbtn', false, 0);
    setButtonImage('stopbtn', true, 1);
  };
  window.rewind = function () { show(current - 1); };
  window.forward = function () { show(current + 1); };
  window.setButton = function (which) {
    // 0: the previous-picture button was pressed, 1: the next-picture button.
    setButtonImage('prevbtn', which === 0, 2);
    setButtonImage('fowdbtn', which === 1, 3);
    setTimeout(function () {
      setButtonImage('prevbtn', false, 2);
      setButtonImage('fowdbtn', false, 3);
    }, 300);
  };
  window.changeSpeed = function (index) {
    delay = SPEEDS[index] || SPEEDS[1];
    if (timer) window.play();
  };

  function start() {
    var holder = byId('imgp');
    if (!holder || typeof ImageSrcArray === 'undefined') return;
    picture = document.createElement('img');
    picture.id = 'playerImage';
    picture.border = 0;
    picture.style.maxWidth = '100%';
    picture.style.maxHeight = '370px';
    holder.appendChild(picture);
    var strip = byId('div1');
    for (var i = 0; i < count(); i++) {
      if (!strip) break;
      var t = document.createElement('img');
      t.src = ImageSrcArray[i];
      t.title = imageIDsArray[i];
      t.alt = imageIDsArray[i];
      t.height = 60;
      t.style.margin = '4px';
      t.style.border = '2px solid #ffffff';
      t.style.cursor = 'pointer';
      t.onclick = (function (n) { return function () { window.stop(); show(n); }; })(i);
      strip.appendChild(t);
      thumbs.push(t);
    }
    if (count() === 0) return;
    show(typeof begImg === 'number' ? begImg : 0);
    window.play();
  }

  if (document.readyState === 'complete') start();
  else window.addEventListener('load', start);
})();
