// The lesson's web page in headless Chromium, typed at and tapped as a person would: its canvas
// must equal the native program's headless screenshot of the same keys, pixel for pixel, on a
// desktop, a phone and a tablet; it works offline after the first visit; a screen reader finds
// the screen's text and hears the prompts, the answers and the result.
// Usage: node browser_test.mjs WEB_DIST_FOLDER NATIVE_REFRACTION_BINARY
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { chromium, devices } from 'playwright-core';
import pngjs from 'pngjs';

const { PNG } = pngjs;

const [distFolder, nativeBinary] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'refraction-web-'));

// The screenshot the native program takes after the same keys, as RGB bytes.
function nativePicture(keys, more = []) {
  const keyFile = join(scratch, 'keys');
  const png = join(scratch, 'native.png');
  writeFileSync(keyFile, keys);
  try {
    execFileSync(nativeBinary, ['--headless', '--keys-file', keyFile, '--screenshot', png, ...more]);
  } catch (error) {
    if (error.status !== 0 && error.status !== 1) throw error;
  }
  return decodeIndexedPng(readFileSync(png));
}

// Our screenshots are indexed PNGs; pngjs expands them to RGBA, of which we compare RGB.
function decodeIndexedPng(file) {
  const { data } = PNG.sync.read(file);
  const rgb = Buffer.alloc((data.length / 4) * 3);
  for (let i = 0, j = 0; i < data.length; i += 4, j += 3) data.copy(rgb, j, i, i + 3);
  return rgb;
}

// A static server of the folder, at the address's root or under a path of its own, with the
// validators a static server sends (a 304 for a file the browser holds). It can refuse the
// program (404), send it as another type, or delay it; each answer with a body is counted.
function serve(folder, under = '/', port = 0, { wasm = 'served', delay = 0, sent = [] } = {}) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    if (!path.startsWith(under)) return response.writeHead(404).end();
    const name = ('/' + path.slice(under.length)).replace(/\/$/, '/index.html');
    if (name.includes('..')) return response.writeHead(400).end();
    let body;
    try {
      body = readFileSync(join(folder, name));
    } catch {
      return response.writeHead(404).end();
    }
    let type = types[extname(name)] || 'application/octet-stream';
    if (name.endsWith('.wasm')) {
      if (wasm === 'missing') return response.writeHead(404, { 'Content-Type': 'text/html' }).end('<h1>Not found</h1>');
      if (wasm === 'page') [type, body] = ['text/html', Buffer.from('<!doctype html><p>Welcome')];
      if (wasm === 'untyped') type = 'application/octet-stream';
      if (delay) await new Promise((resolve) => setTimeout(resolve, delay));
    }
    const tag = '"' + createHash('sha1').update(body).digest('hex') + '"';
    if (request.headers['if-none-match'] === tag) return response.writeHead(304, { ETag: tag }).end();
    sent.push(name);
    response.writeHead(200, { 'Content-Type': type, ETag: tag });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// Waits until the program has taken every key and sleeps for the next.
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.waiting === '1' ||
                                   document.body.dataset.ended !== undefined);
}

async function canvasPicture(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) {
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Key-script names and the keys a person presses for them.
const pressed = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Left: 'ArrowLeft',
  Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

// Types a key script: text as typed, a newline as Enter, {Name} as that key, {Ctrl+X} as a
// chord, exactly as the native program reads the same script.
async function type(page, keys) {
  for (const part of keys.split(/(\n|\{[^}]+\})/)) {
    if (part === '\n') {
      await page.keyboard.press('Enter');
    } else if (part.startsWith('{')) {
      const name = part.slice(1, -1);
      const chord = name.match(/^Ctrl\+([A-Z])$/);
      await page.keyboard.press(chord ? `Control+Key${chord[1]}` : pressed[name] || name);
    } else if (/^[\x20-\x7e]+$/.test(part)) {
      await page.keyboard.type(part);
    } else {
      // Playwright types characters beyond a US keyboard as text input without key events;
      // the browser's input layer is told of a key of a Russian keyboard instead, as the
      // system sends it.
      const input = await page.context().newCDPSession(page);
      for (const character of part) {
        await input.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, text: character });
        await input.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
      }
      await input.detach();
    }
  }
  await settled(page);
}

function difference(actual, expected) {
  for (let i = 0; i < expected.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
      const pixel = i / 3;
      return `pixel (${pixel % 640}, ${Math.floor(pixel / 640)}) is ${actual.subarray(i, i + 3).toString('hex')}, ` +
             `native ${expected.subarray(i, i + 3).toString('hex')}`;
    }
  }
  return '';
}

const server = await serve(distFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
// Debian's Chromium, found on PATH (or named by CHROMIUM); never a downloaded browser.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        execFileSync('test', ['-x', join(folder, name)]);
        return join(folder, name);
      } catch {}
    }
  }
  throw new Error('chromium is not on PATH');
}
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run'],
});
let passed = 0;
let failed = 0;
async function check(name, body, contextOptions = {}, at = address) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  try {
    await page.goto(at);
    await settled(page);
    await body(page, context);
    console.log(`ok: ${name}`);
    passed += 1;
  } catch (error) {
    console.log(`FAILED: ${name}: ${error.message}`);
    failed += 1;
  } finally {
    await context.close();
  }
}
function expectSame(picture, keys, more = []) {
  const problem = difference(picture, nativePicture(keys, more));
  if (problem) throw new Error(problem);
}

for (const [name, keys] of [
  ['the typical run, air and cedar oil at 30', '10\n2\n30\n'],
  ['a fractional angle with water twice', '1\n1\n45.5\n'],
  ['equal media at 90', '5\n6\n90\n'],
  ['a wrong answer asked again one row lower', '11\n'],
  ['"d" redraws the scene and asks again', '10\n2\n30\nd'],
  ['"s" returns to the selection', '10\n2\n30\ns'],
  ['keys that are no commands are dropped', '10\n2\n30\nADS9'],
  ['arrows, Home, End, Ins and Del are typed as code 0', '10\n2\n3{Up}{Down}{Right}{Home}{End}{Ins}{Del}{PgUp}{PgDn}7\n'],
  ['Left arrow and Esc rub out', '10\n2\n99{Left}{Left}3{Esc}45\n'],
  ['an arrow typed into an answer after a rejected one', '3\n5\n50.x6\n6!{Left}dD\n{Up}12\n'],
]) {
  await check(name, async (page) => {
    await type(page, keys);
    expectSame(await canvasPicture(page), keys);
  });
}

// The browser keeps its own keys: chords with Ctrl, Alt or Meta and the function keys reach it
// as pressed (print, find, reload, caret browsing) and type nothing into the answer, while the
// lesson still takes the keys of its own around them.
await check('function keys and chords are the browser\'s', async (page) => {
  await page.evaluate(() => {
    window.keysLeft = [];
    window.addEventListener('keydown', (event) => {
      if (!event.defaultPrevented) window.keysLeft.push(event.key);
    });
  });
  const browserKeys = ['F1', 'F2', 'F3', 'F6', 'F7', 'F10', 'F11', 'F12', 'Control+KeyP',
                       'Control+KeyF', 'Control+KeyD', 'Control+KeyL', 'Alt+KeyD', 'Meta+KeyA',
                       'Control+Shift+KeyS'];
  await type(page, '10\n2\n3');
  for (const key of browserKeys) await page.keyboard.press(key);
  await type(page, '0\n');
  expectSame(await canvasPicture(page), '10\n2\n30\n');
  const left = await page.evaluate(() => window.keysLeft);
  const count = (list, key) => list.filter((k) => k === key).length;
  const expected = ['F1', 'F2', 'F3', 'F6', 'F7', 'F10', 'F11', 'F12', 'p', 'f', 'd', 'l', 'd',
                    'a', 'S'];
  const taken = expected.filter((key) => count(left, key) < count(expected, key));
  if (taken.length) throw new Error(`the page took ${taken} (left to the browser: ${left})`);
});

// Each key without a character, typed into the answer at each prompt (the first medium, the
// second, the angle, and the commands after the rays), is taken as the native program takes it.
{
  const named = ['Up', 'Down', 'Right', 'Home', 'End', 'PgUp', 'PgDn', 'Ins', 'Del', 'Left',
                 'Backspace', 'Esc'];
  const atPrompt = named.map((name) => `1{${name}}2`).join('') + '\n';
  await check('every key without a character at every prompt', async (page) => {
    let keys = '';
    for (const answer of ['10\n', '2\n', '30\n', 'd', '45\n']) {
      keys += atPrompt;
      await type(page, atPrompt);
      expectSame(await canvasPicture(page), keys);
      keys += answer;
      await type(page, answer);
      expectSame(await canvasPicture(page), keys);
    }
  });
}

// A fault in the page's own code, met while the program draws, is reported on the page and the
// lesson goes on.
await check('an error in the page is shown, and the lesson goes on', async (page) => {
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.evaluate(() => {
    document.getElementById('screen-text').replaceChildren = () => { throw new Error('broken copy'); };
  });
  await type(page, '10\n2\n30\n');
  expectSame(await canvasPicture(page), '10\n2\n30\n');
  if (!(await page.isVisible('#page-fault'))) throw new Error('no line says so');
  if (!/went wrong/.test(await page.textContent('#page-fault'))) throw new Error('the line says nothing');
  if (!errors.some((text) => text.includes('broken copy'))) throw new Error(`console: ${errors}`);
  await type(page, 'd45\n');
  expectSame(await canvasPicture(page), '10\n2\n30\nd45\n');
});

// A name from the address or the storage that is no language, even one every object has, is
// dropped: the lesson starts in its own language, now and on the next visit.
for (const name of ['toString', 'constructor', '__proto__', 'valueOf']) {
  await check(`?lang=${name} is dropped, and so is a stored "${name}"`, async (page) => {
    expectSame(await canvasPicture(page), '');
    await page.goto(address);
    await settled(page);
    expectSame(await canvasPicture(page), '');
    await page.evaluate((stored) => window.localStorage.setItem('refraction-language', stored), name);
    await page.reload();
    await settled(page);
    expectSame(await canvasPicture(page), '');
    const stored = await page.evaluate(() => window.localStorage.getItem('refraction-language'));
    if (stored !== null) throw new Error(`"${stored}" is still stored`);
  }, {}, `${address}?lang=${name}`);
}

await check('"a" ends the lesson and the button starts it again', async (page) => {
  await type(page, '10\n2\n30\na');
  if (await page.evaluate(() => document.body.dataset.ended) !== '0') throw new Error('not ended');
  const blank = await canvasPicture(page);
  if (blank.some((byte) => byte !== 0)) throw new Error('the canvas is not blank');
  await page.click('#restart');
  await page.waitForFunction(() => document.body.dataset.waiting === '1');
  await page.click('#screen');
  expectSame(await canvasPicture(page), '');
  await type(page, '10\n2\n30\n');
  expectSame(await canvasPicture(page), '10\n2\n30\n');
});

// Tab is the page's: it moves the focus from the canvas to the page's controls.
await check('Tab moves the focus out of the canvas', async (page) => {
  await page.focus('#screen');
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused === 'screen') throw new Error('the focus stayed in the canvas');
  expectSame(await canvasPicture(page), '');
});

// Taps the keypad's buttons for a key script of digits, ".", "-", "E", commands and newlines.
async function tap(page, keys) {
  for (const part of keys.split(/(\n|\{[^}]+\})/)) {
    const names = part === '\n' ? ['Enter'] : part.startsWith('{') ? [part.slice(1, -1)] : [...part];
    for (const name of names) await page.tap(`#keypad button[data-key="${name}"]`);
  }
  await settled(page);
}

async function wholeCanvasInView(page) {
  const problem = await page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const width = window.innerWidth;
    const height = window.innerHeight;
    if (box.left < 0 || box.top < 0 || box.right > width + 0.5 || box.bottom > height + 0.5) {
      return `the canvas ${JSON.stringify(box)} leaves the ${width} x ${height} viewport`;
    }
    const page = document.scrollingElement;
    if (page.scrollHeight > height + 1 || page.scrollWidth > width + 1) return 'the page scrolls';
    return '';
  });
  if (problem) throw new Error(problem);
}

for (const device of ['Pixel 5', 'Pixel 5 landscape', 'Galaxy Tab S4', 'Galaxy Tab S4 landscape']) {
  const { defaultBrowserType, ...options } = devices[device];
  await check(`on a ${device}: the picture in view, and the keypad's taps draw it`, async (page) => {
    await wholeCanvasInView(page);
    if (await page.isHidden('#keypad')) throw new Error('no keypad on a touch screen');
    const targets = await page.$$eval('#keypad button', (buttons) => buttons.map((b) => {
      const box = b.getBoundingClientRect();
      return Math.min(box.width, box.height);
    }));
    if (Math.min(...targets) < 44) throw new Error(`a button is ${Math.min(...targets)} px`);
    await tap(page, '10\n2\n30\n');
    expectSame(await canvasPicture(page), '10\n2\n30\n');
    await tap(page, 'd45\n');
    expectSame(await canvasPicture(page), '10\n2\n30\nd45\n');
    await tap(page, 's');
    expectSame(await canvasPicture(page), '10\n2\n30\nd45\ns');
    await tap(page, '5{Backspace}1-{Esc}9\n');
    expectSame(await canvasPicture(page), '10\n2\n30\nd45\ns5{Backspace}1-{Esc}9\n');
    await wholeCanvasInView(page);
  }, options);
}

await check('on a desktop the keypad waits for its button', async (page) => {
  await wholeCanvasInView(page);
  if (!(await page.isHidden('#keypad'))) throw new Error('a keypad on a desktop');
  await page.click('#keypad-toggle');
  if (await page.isHidden('#keypad')) throw new Error('the button shows no keypad');
  if (await page.getAttribute('#keypad-toggle', 'aria-pressed') !== 'true') throw new Error('aria-pressed');
  await wholeCanvasInView(page);
  await page.click('#keypad button[data-key="1"]');
  await page.click('#keypad button[data-key="0"]');
  await page.keyboard.type('\n2\n');
  expectSame(await canvasPicture(page), '10\n2\n');
}, { viewport: { width: 1366, height: 768 } });

await check('the screen text and what a screen reader hears', async (page) => {
  const copy = await page.$$eval('#screen-text p', (lines) => lines.map((l) => l.textContent));
  for (const line of ['1-Voda', '9-Steklo', '10-Vosdux', 'Vvedide nomer pervogo veschestva']) {
    if (!copy.some((shown) => shown.includes(line))) throw new Error(`no "${line}" in ${JSON.stringify(copy)}`);
  }
  if (copy.some((line) => line.trim() === '')) throw new Error('a blank row is kept');
  const role = await page.getAttribute('#screen', 'role');
  const label = await page.getAttribute('#screen', 'aria-label');
  if (role !== 'img' || !label) throw new Error('the canvas has no role and text alternative');
  if (await page.getAttribute('#announcer', 'aria-live') !== 'polite') throw new Error('no live region');
  const heard = () => page.$$eval('#announcer p', (lines) => lines.map((l) => l.textContent));
  if (!(await heard()).includes('Vvedide nomer pervogo veschestva')) throw new Error('the first prompt is not announced');
  await type(page, '10\n2\n30\n');
  const lines = await heard();
  const result = lines[lines.length - 1];
  if (!/Vosdux.*Kedrovoe maslo.*\b30\b.*19\.2/.test(result)) throw new Error(`last heard: ${result}`);
  if (!lines.includes('30') || !lines.includes('vvedite   ugol')) throw new Error(`heard ${JSON.stringify(lines)}`);
});

await check('the manifest and its icons', async (page) => {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).text();
  });
  const fields = JSON.parse(manifest);
  for (const field of ['name', 'short_name', 'start_url', 'scope', 'display', 'icons',
                       'theme_color', 'background_color']) {
    if (!(field in fields)) throw new Error(`no ${field}`);
  }
  if (fields.display !== 'standalone' || /^\/|:/.test(fields.start_url + fields.scope)) {
    throw new Error('not standalone, or an address that is not relative');
  }
  if (!fields.icons.some((icon) => icon.purpose === 'maskable')) throw new Error('no maskable icon');
  for (const size of [192, 512]) {
    if (!fields.icons.some((icon) => icon.sizes === `${size}x${size}`)) throw new Error(`no ${size} icon`);
  }
  for (const icon of fields.icons) {
    const { width, height } = PNG.sync.read(readFileSync(join(distFolder, icon.src)));
    if (`${width}x${height}` !== icon.sizes) throw new Error(`${icon.src} is ${width}x${height}`);
  }
  const lang = await page.getAttribute('html', 'lang');
  if (!lang) throw new Error('no lang attribute');
});

// The page from a folder of its own under a path, as a school's server might keep it.
{
  const folder = join(scratch, 'site');
  mkdirSync(folder);
  cpSync(distFolder, folder, { recursive: true });
  const sent = [];
  let site = await serve(folder, '/lessons/refraction/', 0, { sent });
  const port = site.address().port;
  const at = `http://127.0.0.1:${port}/lessons/refraction/`;
  const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await check('offline after the first visit, which downloads each file once', async (page) => {
    await controlled(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const twice = sent.filter((name, i) => sent.indexOf(name) !== i);
    if (twice.length) throw new Error(`downloaded twice: ${twice}`);
    for (const file of ['/index.html', '/lesson.js', '/refraction.js', '/refraction.wasm']) {
      if (!sent.includes(file)) throw new Error(`${file} was not downloaded: ${sent}`);
    }
    await stop(site);
    await page.reload();
    await settled(page);
    await type(page, '10\n2\n30\n');
    expectSame(await canvasPicture(page), '10\n2\n30\n');
  }, {}, at);

  if (site.listening) await stop(site);
  site = await serve(folder, '/lessons/refraction/', port);
  await check('a new build is offered, and taken only on the button', async (page) => {
    await controlled(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await type(page, '10\n2\n');
    await page.evaluate(() => { window.sameDocument = true; });
    const before = await page.evaluate(() => caches.keys());

    // A new build: its files differ, and so does the hash in its service worker.
    const marker = '// a new build';
    writeFileSync(join(folder, 'lesson.js'), readFileSync(join(folder, 'lesson.js'), 'utf8') + marker);
    const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
    writeFileSync(join(folder, 'sw.js'), worker.replace(/PREFIX \+ '([0-9a-f]+)'/, "PREFIX + '$1new'"));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForSelector('#update', { state: 'visible' });
    if (!/new version/.test(await page.textContent('#update'))) throw new Error('the notice says nothing');
    // The lesson goes on where it was, in the same document.
    await type(page, '30\n');
    expectSame(await canvasPicture(page), '10\n2\n30\n');
    if (!(await page.evaluate(() => window.sameDocument))) throw new Error('the page reloaded by itself');
    await Promise.all([page.waitForEvent('load'), page.click('#reload')]);
    await settled(page);
    const after = await page.evaluate(() => caches.keys());
    if (after.length !== 1 || before.includes(after[0])) throw new Error(`caches ${after}`);
    const served = await page.evaluate(() => fetch('lesson.js').then((response) => response.text()));
    if (!served.endsWith(marker)) throw new Error('the reloaded page has the old lesson.js');
    await stop(site);
    await page.reload();
    await settled(page);
    expectSame(await canvasPicture(page), '');
  }, {}, at);
}

// The lesson in Russian: Cyrillic letters typed reach the line, and the keys in the places of
// a, s and d on a Russian keyboard are the commands.
await check('in Russian: Cyrillic letters, the commands "в", "ы", "ф" and the page\'s words', async (page) => {
  const russian = ['--language', 'ru'];
  expectSame(await canvasPicture(page), '', russian);
  if (await page.getAttribute('html', 'lang') !== 'ru') throw new Error('the page is not lang="ru"');
  if (!(await page.textContent('#hint')).includes('Наберите')) throw new Error('the hint is not Russian');
  await type(page, '10\n2\nжЁ');
  expectSame(await canvasPicture(page), '10\n2\nжЁ', russian);
  await type(page, '{Backspace}{Backspace}30\n');
  const heard = await page.$$eval('#announcer p', (lines) => lines.map((l) => l.textContent));
  if (!/Воздух — Кедровое масло.*угол падения 30°.*19,2°/.test(heard[heard.length - 1])) {
    throw new Error(`heard ${heard[heard.length - 1]}`);
  }
  await type(page, 'в45\n');
  expectSame(await canvasPicture(page), '10\n2\nжЁ{Backspace}{Backspace}30\nd45\n', russian);
  await type(page, 'ы');
  expectSame(await canvasPicture(page), '10\n2\nжЁ{Backspace}{Backspace}30\nd45\ns', russian);
  await type(page, '10\n2\n30\nф');
  if (await page.evaluate(() => document.body.dataset.ended) !== '0') throw new Error('"ф" did not end');
}, {}, address + '?lang=ru');

await check('the language changes on its button, asks before answers are lost, and is remembered', async (page) => {
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return asked.length === 1 ? dialog.dismiss() : dialog.accept();
  });
  // Arrows in the chooser only choose.
  await page.focus('#language');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await page.waitForTimeout(300);
  if (page.url() !== address) throw new Error(`the arrows went to ${page.url()}`);
  await page.selectOption('#language', 'en');
  await Promise.all([page.waitForURL(/lang=en/), page.click('#choose-language')]);
  await settled(page);
  if (asked.length) throw new Error('asked before any answer');
  expectSame(await canvasPicture(page), '', ['--language', 'en']);
  await page.goto(address);
  await settled(page);
  expectSame(await canvasPicture(page), '', ['--language', 'en']);
  if (await page.inputValue('#language') !== 'en') throw new Error('the chooser forgot');
  await page.click('#screen');
  await type(page, '10\n3\n');
  await page.selectOption('#language', 'ru');
  await page.click('#choose-language');  // the question is answered "no"
  if (asked.length !== 1 || !/answers so far are lost/.test(asked[0])) throw new Error(`asked ${asked}`);
  if (page.url() !== address) throw new Error(`went to ${page.url()}`);
  await page.click('#screen');
  await type(page, '30\n');
  expectSame(await canvasPicture(page), '10\n3\n30\n', ['--language', 'en']);
  await Promise.all([page.waitForURL(/lang=ru/), page.click('#choose-language')]);
  await settled(page);
  expectSame(await canvasPicture(page), '', ['--language', 'ru']);
});

// A figure to read, not a test: how long a fresh page takes to show its first picture.
{
  const page = await browser.newPage();
  await page.goto(address);
  await settled(page);
  const milliseconds = await page.evaluate(() => window.lessonFirstPicture);
  console.log(`figure: time to the first picture ${Math.round(milliseconds)} ms`);
  await page.close();
}

await browser.close();
server.close();
rmSync(scratch, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
