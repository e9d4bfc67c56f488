// The page's second lesson, light leaving the block (?lesson=critical), in headless Chromium,
// typed at as a person would: its canvas equals the native program's --lesson critical
// screenshot below, at and beyond the critical angle and between equal media; the results, the
// CSV and what a screen reader hears say the critical angle and the total internal reflection;
// the More menu's button goes from one lesson to the other, keeping the language; a visit loads
// its own lesson's program alone, which the service worker keeps for use offline; and axe finds
// nothing in these states.
// Usage: node critical_page_test.mjs WEB_DIST_FOLDER NATIVE_REFRACTION_BINARY
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { devices } from 'playwright-core';
import pngjs from 'pngjs';
import {
  attempt, endWithTally, expect, expectAxeClean, launchChromium, pageLanguages, serve, settled,
  stop, type,
} from './page_support.mjs';

const { PNG } = pngjs;
const [distFolder, nativeBinary] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'refraction-critical-'));
const { defaultBrowserType, ...phone } = devices['Pixel 5'];

// What the native program makes of the same keys: its screenshot as RGB bytes, its CSV and
// its report.
function native(keys, more = []) {
  const keyFile = join(scratch, 'keys');
  const [png, csv, report] = ['native.png', 'native.csv', 'native.json'].map((name) => join(scratch, name));
  writeFileSync(keyFile, keys);
  execFileSync(nativeBinary, ['--headless', '--keys-file', keyFile, '--screenshot', png, '--csv', csv,
                              '--report', report, ...more]);
  const { data } = PNG.sync.read(readFileSync(png));
  const rgb = Buffer.alloc((data.length / 4) * 3);
  for (let i = 0, j = 0; i < data.length; i += 4, j += 3) data.copy(rgb, j, i, i + 3);
  return { picture: rgb, csv: readFileSync(csv, 'utf8'), report: JSON.parse(readFileSync(report, 'utf8')) };
}
const critical = (more = []) => ['--lesson', 'critical', ...more];

async function canvasPicture(page) {
  const base64 = await page.evaluate(() => {
    const rgba = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}
function expectSame(picture, expected, what) {
  for (let i = 0; i < expected.length; i += 3) {
    if (picture[i] !== expected[i] || picture[i + 1] !== expected[i + 1] || picture[i + 2] !== expected[i + 2]) {
      const pixel = i / 3;
      throw new Error(`${what}: pixel (${pixel % 640}, ${Math.floor(pixel / 640)}) is ` +
                      `${picture.subarray(i, i + 3).toString('hex')}, native ${expected.subarray(i, i + 3).toString('hex')}`);
    }
  }
}

// The programs a visit fetched, by file.
const programsLoaded = (page) => page.evaluate(() => [...new Set(performance.getEntriesByType('resource')
  .map((entry) => new URL(entry.name).pathname.split('/').pop())
  .filter((name) => /^(refraction|critical)\.(js|wasm)$/.test(name)))].sort());

const server = await serve(distFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const { englishWords, wordsOf } = pageLanguages(distFolder);
async function check(name, body, contextOptions = {}, at = address + '?lesson=critical') {
  const context = await browser.newContext({ acceptDownloads: true, ...contextOptions });
  const page = await context.newPage();
  await attempt(name, async () => {
    await page.goto(at);
    await settled(page);
    await page.focus('#screen');
    await body(page, context);
  });
  await context.close();
}

// Glass (the block, 9) into air (10): the critical angle as the lesson computes it, to a
// hundredth of its degrees (whose pi is 3.14, as for the angle typed), typed as it prints it.
const glassIntoAir = native('9\n10\n', critical()).report.media[0];
const criticalDeg = glassIntoAir.critical_deg;
const criticalTyped = String(Number(criticalDeg.toFixed(2)));
const snell = Math.asin(glassIntoAir.second.index / glassIntoAir.first.index) * 180 / 3.14;
expect(Math.abs(criticalDeg - snell) < 0.01, `critical angle ${criticalDeg}, by Snell's law ${snell}`);

// ---- The canvas, as the native program draws it
for (const [name, keys, language] of [
  ['below the critical angle: glass into air at 20', '9\n10\n20\n'],
  ['at the critical angle: the refracted ray along the face', `9\n10\n${criticalTyped}\n`],
  ['beyond it: totally reflected at 60', '9\n10\n60\n'],
  ['equal media: straight through, no critical angle', '9\n9\n45\n'],
  ['0 and 90 with "d", then new media with "s"', '9\n10\n0\nd90\ns2\n10\n45\n'],
  ['a denser second medium: the selection starts over', '10\n9\n'],
  ['in German, the critical angle typed with a decimal comma', `9\n10\n${criticalTyped.replace('.', ',')}\n`, 'de'],
  ['in Russian beyond the critical angle', '3\n10\n70\n', 'ru'],
]) {
  const more = language ? ['--language', language] : [];
  await check(`?lesson=critical, ${name}: the native canvas`, async (page) => {
    await type(page, keys);
    const expected = native(keys, critical(more));
    expectSame(await canvasPicture(page), expected.picture, 'the canvas');
    expect(await page.getAttribute('html', 'data-lesson') === 'critical', 'not marked as the critical lesson');
  }, {}, address + `?lesson=critical${language ? '&lang=' + language : ''}`);
}

// ---- What the results and a screen reader say
const filledIn = (template, values) => template.replace(/\{(\w+)\}/g, (_, key) => values[key]);
const heard = (page) => page.$$eval('#announcer p', (lines) => lines.map((line) => line.textContent));
async function tableRows(page) {
  return page.$$eval('#results table tbody tr', (rows) => rows.map((row) => [...row.cells].map(
    (cell) => (cell.querySelector('.cell-value') || cell).textContent)));
}
for (const code of ['en', 'de']) {
  const words = wordsOf(code);
  const decimal = words.decimal_separator;
  const written = (number) => String(number).replace('.', decimal);
  await check(`in ${code}, a totally reflected trial is said, tabled and plotted without a point`, async (page) => {
    const keys = '9\n10\n20\nd60\n';
    await type(page, keys);
    const { csv, report } = native(keys, critical(['--language', code]));
    const media = report.media[0];
    const sentence = filledIn(words.rays_reflected, { first: media.first.name, second: media.second.name, incidence: '60' }) +
                     ` ${words['results.critical_angle']} ${written(criticalTyped)}°.`;
    const said = await heard(page);
    expect(said[said.length - 1] === sentence, `heard "${said[said.length - 1]}", not "${sentence}"`);
    expect(await page.textContent('#rays-words') === sentence, 'the words under the picture');
    // The first angle refracted: the usual sentence, with the critical angle.
    const refracted = media.angles[0];
    const first = filledIn(words.rays, {
      first: media.first.name, second: media.second.name, incidence: '20',
      refraction: written(refracted.refraction_deg.toFixed(1)),
    }) + ` ${words['results.critical_angle']} ${written(criticalTyped)}°.`;
    expect(said.includes(first), `"${first}" was not heard: ${said}`);

    await page.click('#results-toggle');
    const headings = await page.$$eval('#results thead th', (cells) => cells.map((cell) => cell.textContent));
    expect(headings[headings.length - 1] === words['results.critical_angle'], `headings ${headings}`);
    const rows = await tableRows(page);
    expect(rows.length === 2, `${rows.length} rows`);
    const [, , reflectedR, , reflectedSinR, reflectedRatio, reflectedCritical] = rows[1];
    expect(reflectedR === words['results.total_reflection'], `r is "${reflectedR}"`);
    expect(reflectedSinR === '—' && reflectedRatio === '—', `sin r "${reflectedSinR}", ratio "${reflectedRatio}"`);
    expect(rows.every((row) => row[6] === `${written(criticalTyped)}°`), `critical angles ${rows.map((row) => row[6])}`);
    expect(rows[0][2] === `${written(refracted.refraction_deg.toFixed(1))}°`, `r of the first is ${rows[0][2]}`);
    // A point for the refracted angle alone; the pair's line ends where sin i is n2/n1.
    const points = await page.$$eval('#results-plot > path.point', (marks) => marks.length);
    expect(points === 1, `${points} points plotted`);
    const gradient = Number(await page.getAttribute('#results-plot > line.law', 'data-gradient'));
    expect(Math.abs(gradient - media.index_ratio) < 1e-6, `the line's gradient ${gradient}`);

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#results-csv')]);
    const saved = readFileSync(await download.path(), 'utf8');
    expect(saved === csv, `downloaded\n${saved}\nnative\n${csv}`);
    expect(download.suggestedFilename() === 'critical-results.csv', download.suggestedFilename());
    await expectAxeClean(page, 'with the results open');
  }, {}, address + `?lesson=critical&lang=${code}`);
}

await check('equal media: no critical angle said or tabled', async (page) => {
  await type(page, '9\n9\n45\n');
  const words = wordsOf('en');
  const said = await heard(page);
  expect(!said[said.length - 1].includes(words['results.critical_angle']), `heard ${said[said.length - 1]}`);
  await page.click('#results-toggle');
  const [row] = await tableRows(page);
  expect(row[2] === '45.0°' && row[6] === '—', `the row ${row}`);
}, {}, address + '?lesson=critical&lang=en');

await check('a denser second medium is refused with the rule of this lesson', async (page) => {
  await type(page, '10\n9\n');
  const said = await heard(page);
  expect(said.includes(wordsOf('en').rejected_selection_critical), `heard ${said}`);
  await expectAxeClean(page, 'after the refused selection');
}, {}, address + '?lesson=critical&lang=en');

// ---- From one lesson to the other
await check('the More menu\'s button opens the other lesson, in the same language, and back', async (page) => {
  const words = wordsOf('de');
  expect(await page.textContent('#other-lesson') === words.lesson_critical, 'the button names no lesson');
  expect(await page.title() === words.heading, 'the title');
  await Promise.all([page.waitForURL(/lesson=critical/), page.click('#other-lesson')]);
  await settled(page);
  expect(new URL(page.url()).searchParams.get('lang') === 'de', `went to ${page.url()}`);
  expectSame(await canvasPicture(page), native('', critical(['--language', 'de'])).picture, 'the critical lesson');
  expect(await page.title() === words.lesson_critical, 'the critical lesson\'s title');
  expect(await page.textContent('#heading') === words.lesson_critical, 'the critical lesson\'s heading');
  expect(await page.textContent('#other-lesson') === words.heading, 'the button back');
  expect(JSON.stringify(await programsLoaded(page)) === '["critical.js","critical.wasm"]', 'programs loaded');
  await expectAxeClean(page, 'in the critical lesson at its start');
  await Promise.all([page.waitForURL((url) => !url.searchParams.has('lesson')), page.click('#other-lesson')]);
  await settled(page);
  expect(new URL(page.url()).searchParams.get('lang') === 'de', `came back to ${page.url()}`);
  expectSame(await canvasPicture(page), native('', ['--language', 'de']).picture, 'the refraction lesson');
  expect(JSON.stringify(await programsLoaded(page)) === '["refraction.js","refraction.wasm"]', 'programs loaded');
}, {}, address + '?lang=de');

await check('after answers the button asks first, and stays when told no', async (page) => {
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return asked.length === 1 ? dialog.dismiss() : dialog.accept();
  });
  await type(page, '9\n10\n60\n');
  await page.click('#other-lesson');
  await page.waitForTimeout(300);
  expect(asked.length === 1 && asked[0] === wordsOf('en').confirm_lesson, `asked ${asked}`);
  expect(page.url().includes('lesson=critical'), `went to ${page.url()}`);
  await page.focus('#screen');
  await type(page, 'd30\n');
  expectSame(await canvasPicture(page), native('9\n10\n60\nd30\n', critical(['--language', 'en'])).picture,
             'the lesson after the question');
  await Promise.all([page.waitForURL((url) => !url.searchParams.has('lesson')), page.click('#other-lesson')]);
  await settled(page);
  expect(asked.length === 2, `asked ${asked}`);
  expectSame(await canvasPicture(page), native('', ['--language', 'en']).picture, 'the refraction lesson');
}, {}, address + '?lesson=critical&lang=en');

// The refraction lesson is the one of any other address.
for (const query of ['', '?lesson=refraction', '?lesson=Critical', '?lesson=critical2']) {
  await check(`"${query || 'no lesson'}" opens the refraction lesson and loads its program alone`, async (page) => {
    await type(page, '10\n2\n30\n');
    expectSame(await canvasPicture(page), native('10\n2\n30\n').picture, 'the canvas');
    expect(JSON.stringify(await programsLoaded(page)) === '["refraction.js","refraction.wasm"]', 'programs loaded');
  }, {}, address + query);
}

await check('on a phone the button is in the More menu, and the menu is axe clean', async (page) => {
  expect(await page.isHidden('#other-lesson'), 'the button is not folded into the menu');
  await page.tap('#menu-button');
  expect(await page.isVisible('#other-lesson'), 'the menu has no button for the other lesson');
  await expectAxeClean(page, 'with the menu open');
  await Promise.all([page.waitForURL((url) => !url.searchParams.has('lesson')), page.tap('#other-lesson')]);
  await settled(page);
  expect(await page.textContent('#other-lesson') === englishWords.lesson_critical, 'the button to come back');
}, phone, address + '?lesson=critical&lang=en');

// A program that cannot be had is named as the server must send it.
await attempt('critical.wasm missing: the page names it and offers Reload', async () => {
  const context = await browser.newContext();
  await context.route(address + 'critical.wasm', (route) => route.fulfill({ status: 404, body: 'Not found' }));
  const page = await context.newPage();
  await page.goto(address + '?lesson=critical&lang=en');
  await page.waitForSelector('#load-failure-words:not(:empty)', { timeout: 60000 });
  const said = await page.textContent('[role="alert"]');
  const expected = englishWords.load_failed_wasm.replace('refraction.wasm', 'critical.wasm');
  await context.close();
  expect(said === expected, `the page says "${said}"`);
});

// ---- Offline: the programs of the lessons used are kept
{
  const folder = join(scratch, 'site');
  cpSync(distFolder, folder, { recursive: true });
  let site = await serve(folder, '/lessons/refraction/');
  const port = site.address().port;
  const at = `http://127.0.0.1:${port}/lessons/refraction/`;
  const held = (page) => page.evaluate(async () => {
    const names = [];
    for (const name of await caches.keys()) {
      for (const request of await (await caches.open(name)).keys()) names.push(new URL(request.url).pathname.split('/').pop());
    }
    return names.filter((name) => /^(refraction|critical)\.(js|wasm)$/.test(name)).sort();
  });
  const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null)
    .then(() => page.evaluate(() => navigator.serviceWorker.ready));
  await check('offline the lessons used stay whole, and a visit keeps its own program alone', async (page) => {
    await controlled(page);
    expect(JSON.stringify(await held(page)) === '["critical.js","critical.wasm"]', `kept ${await held(page)}`);
    await stop(site);
    await page.reload();
    await settled(page);
    await page.focus('#screen');
    await type(page, '9\n10\n60\n');
    expectSame(await canvasPicture(page), native('9\n10\n60\n', critical()).picture, 'offline, the critical lesson');

    site = await serve(folder, '/lessons/refraction/', port);
    await page.goto(at);
    await settled(page);
    await page.waitForFunction(() => caches.keys().then((names) => Promise.all(names.map((name) =>
      caches.open(name).then((cache) => cache.match('refraction.wasm'))))).then((found) => found.some((hit) => hit)));
    await stop(site);
    for (const [query, keys, more] of [['', '10\n2\n30\n', []], ['?lesson=critical', '9\n10\n20\n', critical()]]) {
      await page.goto(at + query);
      await settled(page);
      await page.focus('#screen');
      await type(page, keys);
      expectSame(await canvasPicture(page), native(keys, more).picture, `offline, "${query || 'no lesson'}"`);
    }
  }, {}, at + '?lesson=critical');
  if (site.listening) await stop(site);
}

await browser.close();
await stop(server);
endWithTally();
