// The page side of the web host: keys from the canvas become PC key texts in a queue that the
// program takes from; frames from the program are drawn into the canvas.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const reportBox = document.getElementById('report');
  const restart = document.getElementById('restart');
  const image = context.createImageData(640, 480);
  const keys = [];
  let mostKeys = 0;  // the program's keyboard buffer, which it tells at start
  let wakeProgram = null;
  const codePage = new Map();
  // The program's key table: a key's name in key scripts and the number it crosses as.
  const namedKeys = new Map();

  // The browser's names for the keys that have no printable character, as the program names
  // them. The codes come from the program.
  const browserNames = {
    Enter: 'Enter', Escape: 'Esc', Backspace: 'Backspace', Tab: 'Tab',
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
  };
  for (let f = 1; f <= 10; ++f) browserNames['F' + f] = 'F' + f;

  // A key as the program takes it, a number from its key table or its code page.
  function keyText(event) {
    const controlOnly = event.ctrlKey && !event.altKey;
    if (controlOnly && /^[a-zA-Z]$/.test(event.key)) {
      return namedKeys.get('Ctrl+' + event.key.toUpperCase());
    }
    const name = browserNames[event.key];
    if (name !== undefined && namedKeys.has(name)) return namedKeys.get(name);
    if ([...event.key].length === 1 && !controlOnly && !event.metaKey) {
      const code = codePage.get(event.key.codePointAt(0));
      return code === undefined ? -1 : code;  // characters outside code page 437 are dropped
    }
    return null;  // not the lesson's key: leave it to the browser
  }

  canvas.addEventListener('keydown', (event) => {
    const key = keyText(event);
    if (key === null) return;
    event.preventDefault();
    if (key < 0 || keys.length >= mostKeys) return;
    keys.push(key);
    delete document.body.dataset.waiting;
    if (wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  });

  function focusCanvas() { canvas.focus(); }
  canvas.addEventListener('click', focusCanvas);
  window.addEventListener('load', focusCanvas);

  function fit() {
    const room = Math.min(window.innerWidth / 640, (window.innerHeight - 120) / 480);
    const scale = Math.max(1, Math.floor(room));
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  restart.addEventListener('click', () => window.location.reload());

  const lesson = {
    installKey(name, number) { namedKeys.set(name, number); },
    setKeyCapacity(capacity) { mostKeys = capacity; },
    installCodePage(unicode) {
      for (let code = 0x20; code < 256; ++code) {
        if (code !== 0x7f) codePage.set(unicode[code], code);
      }
    },
    present(rgba) {
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      if (window.lessonFirstPicture === undefined) window.lessonFirstPicture = performance.now();
    },
    blank() {
      context.fillStyle = '#000';
      context.fillRect(0, 0, 640, 480);
    },
    takeKey() { return keys.length ? keys.shift() : -1; },
    keyArrived() {
      if (keys.length) return Promise.resolve();
      // Marks the page for tests and tools: the program has taken every key and sleeps.
      document.body.dataset.waiting = '1';
      return new Promise((resolve) => { wakeProgram = resolve; });
    },
    // Text for the start mode as it comes; a diagnostic line starts on a line of its own.
    report(text, ownLine) {
      const shown = reportBox.textContent;
      if (ownLine && shown && !shown.endsWith('\n')) reportBox.textContent += '\n';
      reportBox.textContent += text;
    },
    finish(status) {
      delete document.body.dataset.waiting;
      document.body.dataset.ended = String(status);
      restart.hidden = false;
      restart.focus();
    },
  };

  return {
    lesson,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
