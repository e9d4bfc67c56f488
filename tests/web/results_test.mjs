// The page's results for the teacher in headless Chromium, used as a person would: closed at
// first; after two angles a table, a plot and a CSV download that equal what the native
// program's --csv writes for the same keys; the keyboard, a phone, Russian, print, ?results=off;
// and the whole page stays small.
// Usage: node results_test.mjs WEB_DIST_FOLDER NATIVE_REFRACTION_BINARY
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { devices } from 'playwright-core';
import {
  attempt, endWithTally, expect, launchChromium, serve, settled, type,
} from './page_support.mjs';

const [distFolder, nativeBinary] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'refraction-results-'));

// What the native program's --csv holds after the same keys.
function nativeCsv(keys, more = []) {
  const csv = join(scratch, 'native.csv');
  execFileSync(nativeBinary, ['--headless', '--keys', keys, '--csv', csv, ...more]);
  return readFileSync(csv, 'utf8');
}
function csvRows(text) {
  return text.split('\r\n').filter((line) => line).map((line) => line.split(','));
}

const server = await serve(distFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
async function check(name, body, contextOptions = {}, at = address) {
  const context = await browser.newContext({ acceptDownloads: true, ...contextOptions });
  const page = await context.newPage();
  await attempt(name, async () => {
    await page.goto(at);
    await settled(page);
    await page.focus('#screen');
    await body(page);
  });
  await context.close();
}

const TWO_ANGLES = '10\n2\n30\nd45\n';

// The cells' values, without the column's heading that a row shown as a card repeats.
async function tableRows(page) {
  return page.$$eval('#results table tbody tr', (rows) => rows.map((row) => [...row.cells].map(
    (cell) => (cell.querySelector('.cell-value') || cell).textContent)));
}

await check('closed at first, and empty until an angle is drawn', async (page) => {
  expect(await page.isVisible('#results-toggle'), 'no Results button');
  expect(await page.isHidden('#results'), 'the panel is open at first');
  expect(await page.getAttribute('#results-toggle', 'aria-expanded') === 'false', 'aria-expanded');
  await page.click('#results-toggle');
  expect(await page.isVisible('#results'), 'the button opens no panel');
  expect((await page.textContent('#results')).includes('Ugly esche ne postroeny.'), 'no empty note');
  expect(!(await page.$('#results table')), 'a table without angles');
});

await check('after two angles: the table, the plot and the CSV download', async (page) => {
  await type(page, TWO_ANGLES);
  await page.click('#results-toggle');
  expect(await page.getAttribute('#results-toggle', 'aria-expanded') === 'true', 'aria-expanded');
  const csv = nativeCsv(TWO_ANGLES);
  const native = csvRows(csv).slice(1);

  // A real table with headers for a screen reader.
  expect(await page.textContent('#results caption') === 'Ugly, postroennye na etom uroke', 'caption');
  const headers = await page.$$eval('#results thead th', (cells) => cells.map((c) =>
    [c.textContent.replace(/\u00a0/g, ' '), c.getAttribute('scope')]));
  expect(JSON.stringify(headers) === JSON.stringify([
    ['Sredy', 'col'], ['Ugol padenija i', 'col'], ['Ugol prelomlenija r', 'col'],
    ['sin i', 'col'], ['sin r', 'col'], ['sin i / sin r', 'col']]),
    `headers ${JSON.stringify(headers)}`);
  const rows = await tableRows(page);
  expect(rows.length === 2, `${rows.length} rows`);
  rows.forEach((row, r) => {
    const [, first, , , second, , , incidence, refraction, sinI, sinR] = native[r];
    const expected = [`${first} → ${second}`, `${incidence}°`,
                      `${Number(refraction).toFixed(1)}°`, Number(sinI).toFixed(4),
                      Number(sinR).toFixed(4), (Number(sinI) / Number(sinR)).toFixed(3)];
    expect(JSON.stringify(row) === JSON.stringify(expected),
           `row ${JSON.stringify(row)}, native ${JSON.stringify(expected)}`);
  });

  // The plot: a point per angle where its sines put it, and the pair's line with gradient n2/n1.
  const plot = await page.$eval('#results-plot', (svg) => ({
    circles: [...svg.querySelectorAll(':scope > .point')].map((c) => {
      const { e, f } = c.transform.baseVal.consolidate().matrix;
      return [e, f];
    }),
    slopes: [...svg.querySelectorAll(':scope > line.law')].map((l) => Number(l.dataset.gradient)),
    texts: [...svg.querySelectorAll('text')].map((t) => t.textContent),
    title: svg.querySelector('title').textContent,
  }));
  expect(plot.circles.length === 2, `${plot.circles.length} points`);
  expect(plot.slopes.length === 1 && Math.abs(plot.slopes[0] - 1.52) < 1e-6,
         `slopes ${plot.slopes}`);
  expect(plot.texts.includes('sin i') && plot.texts.includes('sin r'), 'axes unlabelled');
  expect(plot.title === 'Savisimost sin i ot sin r', `title ${plot.title}`);
  // Both points lie on the line: their screen positions share its slope from the origin.
  const origin = await page.$eval('#results-plot line.law', (l) =>
    [Number(l.getAttribute('x1')), Number(l.getAttribute('y1')), Number(l.getAttribute('x2')),
     Number(l.getAttribute('y2'))]);
  const lineSlope = (origin[1] - origin[3]) / (origin[2] - origin[0]);
  for (const [cx, cy] of plot.circles) {
    expect(Math.abs((origin[1] - cy) / (cx - origin[0]) - lineSlope) < 1e-3, 'a point off its line');
  }
  expect(plot.circles[1][0] > plot.circles[0][0] && plot.circles[1][1] < plot.circles[0][1],
         '45° left of or below 30°');

  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#results-csv')]);
  const saved = readFileSync(await download.path(), 'utf8');
  expect(saved === csv, `downloaded\n${saved}\nnative\n${csv}`);
  expect(download.suggestedFilename().endsWith('.csv'), download.suggestedFilename());
});

await check('the CSV download reads back tiny and fractional values as the native one', async (page) => {
  const keys = '10\n1\n0.00001\nd89.99\ns1\n8\n12.5\n';
  await type(page, keys);
  await page.click('#results-toggle');
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#results-csv')]);
  const saved = readFileSync(await download.path(), 'utf8');
  const csv = nativeCsv(keys);
  expect(saved === csv, `downloaded\n${saved}\nnative\n${csv}`);
});

await check('the keyboard opens and closes it, and keys in it leave the lesson alone', async (page) => {
  await type(page, '10\n9\n30\n');
  await page.focus('#results-toggle');
  await page.keyboard.press('Enter');
  expect(await page.isVisible('#results'), 'Enter on the button opens nothing');
  expect(await page.evaluate(() => document.activeElement.id) === 'results', 'focus not in the panel');
  await page.keyboard.type('d');
  await page.keyboard.press('Tab');
  expect(await page.evaluate(() => document.activeElement.id) === 'results-csv',
         'Tab does not reach the download button');
  await page.keyboard.press('Escape');
  expect(await page.isHidden('#results'), 'Esc leaves it open');
  expect(await page.evaluate(() => document.activeElement.id) === 'results-toggle', 'focus lost');
  // "d" would have redrawn the scene and asked again: the rays are still all that was drawn.
  expect(!(await page.evaluate(() => document.body.dataset.ended)), 'ended');
  await page.click('#results-toggle');
  expect((await tableRows(page)).length === 1, 'the keys in the panel reached the lesson');
  const prompt = await page.$$eval('#screen-text p', (lines) => lines.map((l) => l.textContent));
  expect(prompt.some((line) => line.includes('vvedite   ugol  30')), 'the angle is gone');
});

await check('a new angle appears in the open panel', async (page) => {
  await type(page, '10\n2\n30\n');
  await page.click('#results-toggle');
  await page.focus('#screen');
  await type(page, 'd60\n');
  expect((await tableRows(page)).length === 2, 'the open table was not brought up to date');
});

{
  const { defaultBrowserType, ...phone } = devices['Pixel 5'];
  await check('on a phone: the panel fits the screen\'s width and its button is a finger\'s', async (page) => {
    for (const key of ['1', '0', 'Enter', '2', 'Enter', '3', '0', 'Enter']) {
      await page.tap(`#keypad button[data-key="${key}"]`);
    }
    await settled(page);
    const button = await page.$eval('#results-toggle', (b) => b.getBoundingClientRect().height);
    expect(button >= 44, `the button is ${button} px high`);
    await page.tap('#results-toggle');
    const box = await page.$eval('#results', (panel) => {
      const box = panel.getBoundingClientRect();
      const table = panel.querySelector('.results-table');
      return { left: box.left, right: box.right, width: window.innerWidth,
               scrolls: document.scrollingElement.scrollWidth > window.innerWidth + 1,
               tableScrolls: table.scrollWidth > table.clientWidth + 1 };
    });
    expect(box.left >= 0 && box.right <= box.width + 0.5 && !box.scrolls && !box.tableScrolls,
           `the panel ${JSON.stringify(box)}`);
    expect((await tableRows(page)).length === 1, 'no row');
  }, phone);
}

await check('in Russian: its words and the decimal comma', async (page) => {
  await type(page, '10\n2\n30\n');
  expect(await page.textContent('#results-toggle') === 'Результаты', 'the button');
  await page.click('#results-toggle');
  const headers = await page.$$eval('#results thead th', (cells) => cells.map((c) => c.textContent));
  expect(headers[1] === 'Угол падения i' && headers[2] === 'Угол преломления r',
         `headers ${headers}`);
  const [row] = await tableRows(page);
  expect(row[0] === 'Воздух → Кедровое масло' && row[2] === '19,2°', `row ${row}`);
  expect((await page.textContent('#results-csv')) === 'Скачать CSV', 'the download button');
}, {}, address + '?lang=ru');

// The lesson's own language, the default: the panel speaks its Latin-letter Russian, with the
// lesson's decimal point.
await check('in the lesson\'s own language: its words in Latin letters and the decimal point', async (page) => {
  await type(page, '10\n2\n30\n');
  expect(await page.textContent('#results-toggle') === 'Resultaty', 'the button');
  await page.click('#results-toggle');
  expect(await page.getAttribute('#results', 'lang') === 'ru-Latn', 'the panel\'s lang');
  const [row] = await tableRows(page);
  expect(row[0] === 'Vosdux → Kedrovoe maslo' && row[2] === '19.2°', `row ${row}`);
  expect((await page.textContent('#results-csv')) === 'Skachat CSV', 'the download button');
});

// Every language has the panel's words of its catalogue; German and Greek stand for them.
for (const code of ['de', 'el']) {
  const words = JSON.parse(readFileSync(join(distFolder, 'words', `${code}.json`), 'utf8'));
  await check(`in ${code}: the catalogue's words and the decimal comma`, async (page) => {
    await type(page, '10\n2\n30\n');
    expect(await page.textContent('#results-toggle') === words['results.button'], 'the button');
    await page.click('#results-toggle');
    expect(await page.getAttribute('#results', 'lang') === code, 'the panel\'s lang');
    const headers = await page.$$eval('#results thead th', (cells) => cells.map((c) => c.textContent));
    expect(headers[1] === words['results.incidence'], `headers ${headers}`);
    const [row] = await tableRows(page);
    expect(row[2] === '19,2°', `row ${row}`);
  }, {}, `${address}?lang=${code}`);
}

await check('printed with the panel open, the results without the lesson around them', async (page) => {
  await type(page, TWO_ANGLES);
  await page.click('#results-toggle');
  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => ({
    canvas: getComputedStyle(document.getElementById('screen')).display,
    panel: getComputedStyle(document.getElementById('results')).position,
    height: document.getElementById('results').scrollHeight,
    clipped: document.getElementById('results').clientHeight,
  }));
  expect(shown.canvas === 'none', `the canvas prints (${shown.canvas})`);
  expect(shown.panel === 'static' && shown.height <= shown.clipped + 1,
         `the panel prints clipped ${JSON.stringify(shown)}`);
});

await check('?results=off leaves the button out', async (page) => {
  expect(!(await page.$('#results-toggle')), 'a Results button');
  await type(page, '10\n2\n30\n');
  expect(!(await page.$('#results')), 'a results panel');
}, {}, address + '?results=off');

// The page's weight, the panel's files with it, is checked by browser_test.mjs.

await browser.close();
server.close();
rmSync(scratch, { recursive: true, force: true });
endWithTally();
