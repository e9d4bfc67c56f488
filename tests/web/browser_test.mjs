// The lesson's web page in headless Chromium, typed at as a person would: its canvas must
// equal the native program's headless screenshot of the same keys, pixel for pixel.
// Usage: node browser_test.mjs WEB_DIST_FOLDER NATIVE_REFRACTION_BINARY
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { chromium } from 'playwright-core';
import pngjs from 'pngjs';

const { PNG } = pngjs;

const [distFolder, nativeBinary] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'refraction-web-'));

// The screenshot the native program takes after the same keys, as RGB bytes.
function nativePicture(keys) {
  const keyFile = join(scratch, 'keys');
  const png = join(scratch, 'native.png');
  writeFileSync(keyFile, keys);
  try {
    execFileSync(nativeBinary, ['--headless', '--keys-file', keyFile, '--screenshot', png]);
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

function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    if (name.includes('..')) return response.writeHead(400).end();
    try {
      const body = readFileSync(join(folder, name));
      response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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
    } else if (part) {
      await page.keyboard.type(part);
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
async function check(name, body) {
  const page = await browser.newPage();
  try {
    await page.goto(address);
    await settled(page);
    await body(page);
    console.log(`ok: ${name}`);
    passed += 1;
  } catch (error) {
    console.log(`FAILED: ${name}: ${error.message}`);
    failed += 1;
  } finally {
    await page.close();
  }
}
function expectSame(picture, keys) {
  const problem = difference(picture, nativePicture(keys));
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
  ['function keys and Tab are typed as code 0 and 9', '10\n2\n{F1}{F2}{F5}{F10}{Tab}4\n'],
  ['Left arrow and Esc rub out', '10\n2\n99{Left}{Left}3{Esc}45\n'],
  ['control keys have their codes', '10\n2\n30\n{Ctrl+A}{Ctrl+S}{Ctrl+D}d'],
]) {
  await check(name, async (page) => {
    await type(page, keys);
    expectSame(await canvasPicture(page), keys);
  });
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
