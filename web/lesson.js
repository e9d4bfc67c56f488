// The page side of the web host: keys from the keyboard and the keypad become PC key texts in
// a queue that the program takes from; frames from the program are drawn into the canvas; the
// screen's text is kept for screen readers and new prompts, answers and results are announced.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const picture = document.getElementById('picture');
  const keypad = document.getElementById('keypad');
  const keypadToggle = document.getElementById('keypad-toggle');
  const reportBox = document.getElementById('report');
  const restart = document.getElementById('restart');
  const screenText = document.getElementById('screen-text');
  const languageChoice = document.getElementById('language');
  const announcer = document.getElementById('announcer');
  const image = context.createImageData(640, 480);
  const keys = [];
  let mostKeys = 0;  // the program's keyboard buffer, which it tells at start
  let wakeProgram = null;
  const codePage = new Map();
  // The program's key table: a key's name in key scripts and the number it crosses as.
  const namedKeys = new Map();

  // The browser's names for the keys that have no printable character, as the program names
  // them. The codes come from the program. Tab is left to the browser, to move between the
  // page's controls.
  const browserNames = {
    Enter: 'Enter', Escape: 'Esc', Backspace: 'Backspace',
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
  };
  for (let f = 1; f <= 10; ++f) browserNames['F' + f] = 'F' + f;

  function characterKey(character) {
    const code = codePage.get(character.codePointAt(0));
    return code === undefined ? -1 : code;  // characters outside the code page are dropped
  }

  // A key as the program takes it, a number from its key table or its code page.
  function keyText(event) {
    const controlOnly = event.ctrlKey && !event.altKey;
    if (controlOnly && /^[a-zA-Z]$/.test(event.key)) {
      return namedKeys.get('Ctrl+' + event.key.toUpperCase());
    }
    const name = browserNames[event.key];
    if (name !== undefined && namedKeys.has(name)) return namedKeys.get(name);
    if ([...event.key].length === 1 && !controlOnly && !event.metaKey) {
      return characterKey(event.key);
    }
    return null;  // not the lesson's key: leave it to the browser
  }

  function typeKey(key) {
    if (key < 0 || keys.length >= mostKeys) return;
    if (key === namedKeys.get('Enter')) enterTyped = true;
    keys.push(key);
    delete document.body.dataset.waiting;
    if (wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  }

  // The language: from the address (?lang=ru), else the one chosen last time, else the lesson's
  // own. The page's own words follow it.
  const WORDS = {
    en: {
      screen: "The lesson's screen. Focus it and type; its text is below.",
      keypad: 'Keypad', backspace: 'Backspace', escape: 'Esc, clear the line',
      commandD: 'd new angle', commandS: 's new media', commandA: 'a leave',
      hint: ['Type a number and press Enter. After the rays: ', 'd', ' new angle, ', 's',
             ' new media, ', 'a', ' leave.'],
      restart: 'Start again', text: 'Text on the screen', language: 'Language',
      empty: 'an empty answer',
      pageError: 'Something went wrong on this page; the lesson goes on.',
      rays: (first, second, incidence, refraction) =>
        `${first} to ${second}: angle of incidence ${incidence}°, ` +
        `angle of refraction ${refraction.toFixed(1)}°.`,
    },
    ru: {
      screen: 'Экран урока. Наведите на него фокус и печатайте; его текст ниже.',
      keypad: 'Клавиши', backspace: 'Стереть знак', escape: 'Esc, стереть строку',
      commandD: 'd новый угол', commandS: 's новые среды', commandA: 'a выход',
      hint: ['Наберите число и нажмите Enter. После лучей: ', 'd', ' новый угол, ', 's',
             ' новые среды, ', 'a', ' выход.'],
      restart: 'Начать снова', text: 'Текст на экране', language: 'Язык',
      empty: 'пустой ответ',
      pageError: 'На странице что-то пошло не так; урок продолжается.',
      rays: (first, second, incidence, refraction) =>
        `${first} — ${second}: угол падения ${String(incidence).replace('.', ',')}°, ` +
        `угол преломления ${refraction.toFixed(1).replace('.', ',')}°.`,
    },
  };
  // Names from the address or the storage are looked up in maps only, so that no name of an
  // object's own (toString, __proto__) can pass for a language.
  const PAGE_LANGUAGE = new Map([['latin', 'en'], ['ru', 'ru'], ['en', 'en']]);
  const LESSON_TAG = new Map([['latin', 'ru-Latn'], ['ru', 'ru'], ['en', 'en']]);
  const STORED = 'refraction-language';
  const asked = new URLSearchParams(window.location.search).get('lang');
  let remembered = null;
  try {
    remembered = window.localStorage.getItem(STORED);
    if (remembered !== null && !PAGE_LANGUAGE.has(remembered)) {
      window.localStorage.removeItem(STORED);  // a name from elsewhere, or an old build's
      remembered = null;
    }
  } catch {}
  const language = [asked, remembered].find((name) => PAGE_LANGUAGE.has(name)) || 'latin';
  if (PAGE_LANGUAGE.has(asked)) {
    try { window.localStorage.setItem(STORED, language); } catch {}
  }
  const pageLanguage = PAGE_LANGUAGE.get(language);
  const lessonTag = LESSON_TAG.get(language);
  const words = WORDS[pageLanguage];

  function showWords() {
    document.documentElement.lang = pageLanguage;
    canvas.lang = lessonTag;
    screenText.lang = lessonTag;
    announcer.lang = lessonTag;
    canvas.setAttribute('aria-label', words.screen);
    keypad.setAttribute('aria-label', words.keypad);
    keypad.querySelector('[data-key="Backspace"]').setAttribute('aria-label', words.backspace);
    keypad.querySelector('[data-key="Esc"]').setAttribute('aria-label', words.escape);
    for (const command of ['a', 's', 'd']) {
      document.getElementById('command-' + command).textContent =
          words['command' + command.toUpperCase()];
    }
    document.getElementById('hint').replaceChildren(...words.hint.map((part, i) => {
      if (i % 2 === 0) return document.createTextNode(part);
      const key = document.createElement('b');
      key.textContent = part;
      return key;
    }));
    keypadToggle.textContent = words.keypad;
    restart.textContent = words.restart;
    document.getElementById('screen-text-section').setAttribute('aria-label', words.text);
    document.getElementById('language-label').textContent = words.language;
    languageChoice.value = language;
  }
  showWords();

  // Choosing a language starts the lesson again in it.
  languageChoice.addEventListener('change', () => {
    try { window.localStorage.setItem(STORED, languageChoice.value); } catch {}
    const address = new URL(window.location.href);
    address.searchParams.set('lang', languageChoice.value);
    window.location.assign(address);
  });

  // Keys go to the lesson wherever the focus is, except those that work a focused control.
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLSelectElement) return;
    const onControl = event.target instanceof HTMLButtonElement;
    if (onControl && (event.key === 'Enter' || event.key === ' ')) return;
    const key = keyText(event);
    if (key === null) return;
    event.preventDefault();
    typeKey(key);
  });

  // A click on a button of the page leaves the focus where it was (the canvas, most often), so
  // that the keyboard's Enter after a click is the lesson's Enter; Tab still reaches them all.
  for (const button of document.querySelectorAll('#keypad, #keypad-toggle')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }

  // Each button of the keypad types the key of its name, exactly as the physical key.
  keypad.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    const name = button.dataset.key;
    typeKey(namedKeys.has(name) ? namedKeys.get(name) : characterKey(name));
  });

  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadToggle.setAttribute('aria-pressed', String(shown));
    fit();
  }
  keypadToggle.addEventListener('click', () => showKeypad(keypad.hidden));
  showKeypad(window.matchMedia('(pointer: coarse)').matches);

  function focusCanvas() { canvas.focus({ preventScroll: true }); }
  canvas.addEventListener('click', focusCanvas);
  window.addEventListener('load', focusCanvas);

  // The whole picture in view: the largest whole number of device pixels per picture pixel
  // that fits, so that pixels stay crisp; where that would leave the picture much smaller than
  // the room (a phone's screen, a small laptop's), or not even one fits, as large as fits.
  function fit() {
    const viewport = window.visualViewport;
    if (viewport) document.documentElement.style.height = viewport.height + 'px';
    const room = picture.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const fitting = Math.min(room.width / 640, room.height / 480);
    const whole = Math.floor(fitting * ratio + 1e-6) / ratio;
    const scale = whole > 0 && whole >= 0.9 * fitting ? whole : fitting;
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  new ResizeObserver(fit).observe(picture);
  fit();

  restart.addEventListener('click', () => window.location.reload());

  if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // What a screen reader hears: each new prompt, the answer typed to it, the rays' result.
  function announce(text) {
    if (!text) return;
    const line = document.createElement('p');
    line.textContent = text;
    announcer.append(line);
    while (announcer.childElementCount > 6) announcer.firstElementChild.remove();
  }
  let rows = [];
  let enterTyped = false;
  let prompt = null;  // the waiting prompt: its row, where its answer starts, what is typed

  function endPrompt() {
    if (prompt && enterTyped) announce(prompt.answer || words.empty);
    prompt = null;
    enterTyped = false;
  }

  const lesson = {
    language() { return language; },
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
    // The text grid's 25 rows, each of 80 characters.
    showText(text) {
      rows = text.split('\n').slice(0, 25);
      const shown = rows.map((row) => row.trimEnd()).filter((row) => row.trim() !== '');
      screenText.replaceChildren(...shown.map((row) => {
        const line = document.createElement('p');
        line.textContent = row;
        return line;
      }));
    },
    // The cell a prompt waits at, or row 0 when no prompt waits.
    markCursor(row, column) {
      // After an Enter the prompt has ended, even where the next one waits in the same cell
      // (a re-asked prompt on the bottom row, after the rows scrolled).
      if (prompt && !enterTyped && row === prompt.row && column >= prompt.start) {
        prompt.answer = rows[row - 1].slice(prompt.start - 1).trim();
        return;
      }
      endPrompt();
      if (row > 0) {
        prompt = { row, start: column, answer: '' };
        announce(rows[row - 1].slice(0, column - 1).trim());
      }
    },
    raysDrawn(first, second, incidence, refraction) {
      endPrompt();
      announce(words.rays(first, second, Number(incidence.toPrecision(7)), refraction));
    },
    blank() {
      context.fillStyle = '#000';
      context.fillRect(0, 0, 640, 480);
      lesson.showText('');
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
      endPrompt();
      delete document.body.dataset.waiting;
      document.body.dataset.ended = String(status);
      restart.hidden = false;
      restart.focus();
    },
  };

  // An error in the page's own code, met in a call from the program, is reported and the call
  // returns as if it had done nothing, so that the lesson goes on taking keys.
  const pageFault = document.getElementById('page-fault');
  function reportFault(error) {
    console.error(error);
    pageFault.textContent = words.pageError;
    pageFault.hidden = false;
  }
  const FALLBACK = {
    language: () => language,
    takeKey: () => -1,
    keyArrived: () => new Promise((resolve) => { wakeProgram = resolve; }),
  };
  for (const [name, call] of Object.entries(lesson)) {
    lesson[name] = (...values) => {
      try {
        return call(...values);
      } catch (error) {
        reportFault(error);
        return FALLBACK[name] ? FALLBACK[name]() : undefined;
      }
    };
  }

  return {
    lesson,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
