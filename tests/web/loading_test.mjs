// How the page loads, in headless Chromium, as a person meets it: the language of the address
// is for its page alone and the chooser's is kept; codes in any case, with a region or a
// script, find their language; a file that fails or stalls (each script, the program) is
// named, with Reload, and a slow one is waited for; without JavaScript the page says it needs
// it; offline the page speaks the language used; the words are asked for from the start.
// Usage: node loading_test.mjs WEB_DIST_FOLDER NATIVE_REFRACTION_BINARY
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import pngjs from 'pngjs';
import {
  attempt, endWithTally, expect, launchChromium, pageLanguages, serve, settled, stop,
} from './page_support.mjs';

const [distFolder, nativeBinary] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'refraction-loading-'));

const { languages: LANGUAGES, englishWords: ENGLISH, wordsOf } = pageLanguages(distFolder);
const DEFAULT = LANGUAGES[0].code;

// The native program's first screen in a language, as RGB bytes, against the page's canvas.
function nativeFirstScreen(code) {
  const png = join(scratch, `native-${code}.png`);
  execFileSync(nativeBinary, ['--headless', '--keys', '', '--screenshot', png, '--language', code]);
  const { data } = pngjs.PNG.sync.read(readFileSync(png));
  return Buffer.from(data.filter((_, i) => i % 4 !== 3));
}
async function canvasPicture(page) {
  const rgb = await page.evaluate(() => {
    const rgba = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    return Array.from(rgba.filter((_, i) => i % 4 !== 3));
  });
  return Buffer.from(rgb);
}

// What the page shows of its language: the chooser, the page's words, the lesson's tag.
async function languageShown(page) {
  return page.evaluate(() => ({
    chosen: document.getElementById('language').value,
    button: document.getElementById('choose-language').textContent,
    lang: document.documentElement.lang,
    stored: window.localStorage.getItem('refraction-language'),
  }));
}
function expectLanguage(shown, code, stored = null) {
  expect(shown.chosen === code, `the chooser shows "${shown.chosen}", not "${code}"`);
  expect(shown.button === wordsOf(code).choose_language, `the page's words are not ${code}'s: "${shown.button}"`);
  expect(shown.stored === stored, `"${shown.stored}" is stored, not "${stored}"`);
}

const server = await serve(distFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

async function inContext(name, body, options = {}) {
  const context = await browser.newContext(options);
  await attempt(name, () => body(context));
  await context.close();
}

// ---- The language of each page
await inContext('?lang= is for its own frame: the frame beside it, and later visits, keep theirs', async (context) => {
  // A school's page with the lesson twice: in German, and as the visitor has it.
  await context.route(address + 'two-frames.html', (route) => route.fulfill({
    contentType: 'text/html',
    body: `<!doctype html><iframe src="./?lang=de"></iframe><iframe src="./"></iframe>`,
  }));
  const page = await context.newPage();
  for (let visit = 0; visit < 3; visit += 1) {
    if (visit === 0) await page.goto(address + 'two-frames.html');
    else await page.reload();
    const frames = page.frames().filter((frame) => frame !== page.mainFrame());
    const byAddress = (query) => frames.find((frame) => frame.url() === address + query);
    for (const frame of frames) await settled(frame);
    expectLanguage(await languageShown(byAddress('?lang=de')), 'de');
    expectLanguage(await languageShown(byAddress('')), DEFAULT);
  }
  await page.goto(address);
  await settled(page);
  expectLanguage(await languageShown(page), DEFAULT);
});

await inContext('the chooser\'s language is kept, and an address\'s language does not replace it', async (context) => {
  const page = await context.newPage();
  await page.goto(address);
  await settled(page);
  await page.selectOption('#language', 'el');
  await Promise.all([page.waitForURL(/lang=el/), page.click('#choose-language')]);
  await settled(page);
  await page.goto(address + '?lang=de');
  await settled(page);
  expectLanguage(await languageShown(page), 'de', 'el');
  await page.goto(address);
  await settled(page);
  expectLanguage(await languageShown(page), 'el', 'el');
});

// Codes as people and browsers write them; a name of no language leaves the lesson's own.
const codes = [
  ['RU', 'ru'], ['ru-RU', 'ru'], ['ru_ru', 'ru'], ['pt-BR', 'pt'], ['PT-br', 'pt'], ['De-AT', 'de'],
  ['sr-Cyrl-RS', 'sr'], ['en-GB', 'en'], ['ru-Latn', 'latin'], ['RU-LATN-RU', 'latin'],
  ['nb-NO', 'nb'], ['el-GR', 'el'], ['zz', DEFAULT], ['toString', DEFAULT], ['__proto__-RU', DEFAULT],
];
await inContext('language codes in any case, with a script or region, or by their language', async (context) => {
  const page = await context.newPage();
  for (const [asked, code] of codes) {
    await page.goto(`${address}?lang=${encodeURIComponent(asked)}`);
    await settled(page);
    const shown = await languageShown(page);
    try {
      expectLanguage(shown, code);
    } catch (error) {
      throw new Error(`?lang=${asked}: ${error.message}`);
    }
  }
  // The program itself draws in the language found.
  await page.goto(`${address}?lang=RU`);
  await settled(page);
  expect((await canvasPicture(page)).equals(nativeFirstScreen('ru')), '?lang=RU: the canvas is not the Russian lesson');
});

// ---- A load that fails or stalls
const pageScript = readFileSync(join(distFolder, 'index.html'), 'utf8');
// The start's list of the files it watches (written by the build, lesson.js first; the start
// is served minified, its names shortened).
const FILES = JSON.parse(pageScript.match(/(\["lesson\.js"[^\]]*\])/)[1]);
for (const file of ['lesson.js', 'words.js', 'languages.js', 'loading.js', 'refraction.js', 'refraction.wasm']) {
  expect(FILES.includes(file), `the page's start does not watch ${file}`);
}

// The page names the file and offers Reload, which loads the lesson once the file comes.
async function expectFailureSaid(page, file, context, pattern) {
  await page.waitForSelector('#load-failure-words:not(:empty)', { timeout: 60000 });
  const said = await page.textContent('[role="alert"]');
  expect(pattern.test(said), `the page says "${said}"`);
  expect(!(await page.isVisible('#loading')), '"Loading" is still said');
  for (const id of ['#keypad-toggle', '#save-picture', '#keypad', '#results-toggle']) {
    expect(!(await page.isVisible(id)), `${id} is offered`);
  }
  expect(await page.isVisible('#load-reload'), 'no Reload is offered');
  expect(await page.textContent('#load-reload') === wordsOf(DEFAULT).reload, 'Reload is not in the page\'s words');
  await context.unrouteAll({ behavior: 'ignoreErrors' });
  await page.clock.resume().catch(() => {});
  await Promise.all([page.waitForEvent('load'), page.click('#load-reload')]);
  await settled(page);
  expect(await page.isHidden('#load-failure'), 'the failure is still said after the reload');
}

// What the page says of a file: the program's words say what a server must send it with.
const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const named = (file, word = file === 'refraction.wasm' ? 'load_failed_wasm' : 'load_failed_part') =>
  new RegExp('^' + escaped(wordsOf(DEFAULT)[word]).replace(escaped('{file}'), escaped(file)) + '$');
for (const file of FILES) {
  await inContext(`${file} missing: the page says it and offers Reload`, async (context) => {
    await context.route(address + file, (route) => route.fulfill({ status: 404, body: 'Not found' }));
    const page = await context.newPage();
    await page.goto(address);
    await expectFailureSaid(page, file, context, named(file));
  });
  // A request that never answers: the page's clock is moved on past the wait for progress.
  await inContext(`${file} stalled: the page says it and offers Reload`, async (context) => {
    await context.route(address + file, () => {});
    const page = await context.newPage();
    await page.clock.install();
    await page.goto(address, { waitUntil: 'commit' });
    await page.waitForSelector('#loading');
    await page.waitForTimeout(1000);  // every other file has come
    expect(await page.isVisible('#loading'), '"Loading" is not said while it loads');
    // Past the wait, and no further: the words that say it come over the network, in time.
    await page.clock.runFor(13000);
    await expectFailureSaid(page, file, context, named(file, 'load_failed_part'));
  });
}

// A program that comes slowly, a part each second and nothing between, is waited for: each
// part is progress. Longer in all than a stall, it still loads.
await inContext('a program that comes slowly but steadily is waited for', async () => {
  const program = readFileSync(join(distFolder, 'refraction.wasm'));
  const PARTS = 16;
  const trickle = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html');
    if (path !== '/refraction.wasm') {
      try {
        const body = readFileSync(join(distFolder, path));
        response.writeHead(200, { 'Content-Type': path.endsWith('.html') ? 'text/html'
          : path.endsWith('.json') ? 'application/json' : 'text/javascript' });
        return response.end(body);
      } catch {
        return response.writeHead(404).end();
      }
    }
    response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': program.length });
    const size = Math.ceil(program.length / PARTS);
    for (let start = 0; start < program.length; start += size) {
      response.write(program.subarray(start, start + size));
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
    response.end();
  });
  await new Promise((resolve) => trickle.listen(0, '127.0.0.1', resolve));
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  try {
    await page.goto(`http://127.0.0.1:${trickle.address().port}/`, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.lessonFirstPicture !== undefined, null, { timeout: 60000 });
    expect(await page.isHidden('#load-failure'), 'a slow program was taken for a stalled one');
  } finally {
    await context.close();
    trickle.closeAllConnections();
    trickle.close();
  }
});

// ---- Without JavaScript
await inContext('without JavaScript the page says the lesson needs it and offers no control', async (context) => {
  const page = await context.newPage();
  await page.goto(address);
  expect(await page.isVisible('#no-script'), 'nothing says that JavaScript is needed');
  expect(await page.textContent('#no-script') === ENGLISH.no_javascript, 'the words are not the catalogue\'s');
  for (const selector of ['#loading', '#keypad', 'button', 'select']) {
    const shown = await page.$$eval(selector, (all) => all.filter((e) => e.checkVisibility()).map((e) => e.id));
    expect(!shown.length, `${selector} shows: ${shown}`);
  }
}, { javaScriptEnabled: false });

// ---- The words from the start, and offline in the language used
await inContext('the words are asked for from the start, before lesson.js runs', async (context) => {
  // lesson.js comes late: its imports cannot have asked for anything before it came.
  await context.route(address + 'lesson.js', async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await route.continue();
  });
  const page = await context.newPage();
  await page.goto(address + '?lang=ru');
  await settled(page);
  const [words, lesson] = await page.evaluate(() => ['words/ru.json', 'lesson.js']
    .map((name) => performance.getEntriesByType('resource').find((entry) => entry.name.includes(name)))
    .map((entry) => entry && { startTime: entry.startTime, responseEnd: entry.responseEnd }));
  expect(words && lesson, 'a request is missing');
  expect(words.startTime < lesson.responseEnd, 'the words were asked for after lesson.js came');
  expect(await page.getAttribute('html', 'lang') === 'ru', 'the page is not in Russian');
}, { serviceWorkers: 'block' });

{
  const folder = join(scratch, 'site');
  cpSync(distFolder, folder, { recursive: true });
  let site = await serve(folder, '/lessons/refraction/');
  const port = site.address().port;
  const at = `http://127.0.0.1:${port}/lessons/refraction/`;
  // The worker has taken the page and holds the file.
  const kept = (page, file) => page.waitForFunction(
    () => navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated',
    null, { timeout: 30000 }).then(() => page.waitForFunction(
    (file) => caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name)
      .then((cache) => cache.match(file))))).then((found) => found.some((hit) => hit)),
    file, { timeout: 30000 }));
  await inContext('offline the page speaks the language of the first visit, and the one chosen later', async (context) => {
    const page = await context.newPage();
    await page.goto(at + '?lang=ru');
    await settled(page);
    await kept(page, 'words/ru.json');
    await stop(site);
    const offline = await context.newPage();
    await offline.goto(at + '?lang=ru');
    await settled(offline);
    expectLanguage(await languageShown(offline), 'ru');
    await offline.close();

    site = await serve(folder, '/lessons/refraction/', port);
    await page.reload();
    await settled(page);
    await page.selectOption('#language', 'el');
    await Promise.all([page.waitForURL(/lang=el/), page.click('#choose-language')]);
    await settled(page);
    await kept(page, 'words/el.json');
    await stop(site);
    // The chosen language is kept; offline, the address without a language speaks it.
    await page.goto(at);
    await settled(page);
    expectLanguage(await languageShown(page), 'el', 'el');
    expect((await canvasPicture(page)).equals(nativeFirstScreen('el')), 'offline the canvas is not the Greek lesson');
  });
  if (site.listening) await stop(site);
}

await browser.close();
await stop(server);
endWithTally();
