// The lesson's end and its restarts in headless Chromium, used as a person would: after "a" the
// page says that the lesson has ended, offers Start again and hides the keypad; printing then
// gives the last picture and its rays' words; Start again keeps the results and their own
// button clears them; a language change called off leaves the chooser on the language in use;
// a selection that starts over is said to be refused; the text copy of the screen keeps the
// scale's numbers apart from the menu's words; and axe finds nothing in any of these states.
// Usage: node end_test.mjs WEB_DIST_FOLDER
import { join } from 'node:path';
import { devices } from 'playwright-core';
import {
  attempt, endWithTally, expect, expectAxeClean, launchChromium, pageLanguages, serve, settled,
  type,
} from './page_support.mjs';

const [distFolder] = process.argv.slice(2);
const { defaultBrowserType, ...phone } = devices['Pixel 5'];

const server = await serve(distFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
const { englishWords } = pageLanguages(distFolder);
async function check(name, body, contextOptions = {}, at = address) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  await attempt(name, async () => {
    await page.goto(at);
    await settled(page);
    await page.focus('#screen');
    await body(page);
  });
  await context.close();
}

// The lesson's picture, as the canvas holds it, and an image's, both as RGBA bytes.
const canvasBytes = (page) => page.$eval('#screen', (canvas) =>
  Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data));
const imageBytes = (page, selector) => page.$eval(selector, (image) => {
  const copy = document.createElement('canvas');
  [copy.width, copy.height] = [image.naturalWidth, image.naturalHeight];
  const context = copy.getContext('2d');
  context.drawImage(image, 0, 0);
  return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
});
const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

// On a phone, where the keypad is shown from the start: "a" from the keypad, as a finger would.
await check('after "a": the end in words, Start again, no keypad, and axe clean', async (page) => {
  for (const key of ['1', '0', 'Enter', '2', 'Enter', '3', '0', 'Enter']) {
    await page.tap(`#keypad button[data-key="${key}"]`);
  }
  await settled(page);
  expect(await page.isVisible('#keypad'), 'no keypad on the phone to begin with');
  await page.tap('#command-a');
  await settled(page);
  expect(await page.evaluate(() => document.body.dataset.ended) === '0', 'not ended');
  expect(await page.isVisible('#ended'), 'nothing on the page says the lesson ended');
  expect((await page.textContent('#ended')).includes(englishWords.ended),
         `the end says "${await page.textContent('#ended')}"`);
  expect(await page.isVisible('#restart'), 'no Start again');
  expect(await page.evaluate(() => document.activeElement.id) === 'restart', 'focus not on Start again');
  // The words and the button stand over the picture, in view, not below the fold.
  const [ended, picture] = await Promise.all(['#ended', '#picture'].map((selector) =>
    page.$eval(selector, (element) => element.getBoundingClientRect().toJSON())));
  expect(ended.top >= picture.top && ended.bottom <= picture.bottom &&
         ended.bottom <= page.viewportSize().height, `the end's words at ${JSON.stringify(ended)}`);
  expect(await page.isHidden('#keypad') && await page.isHidden('#keypad-toggle'),
         'the keypad stays after the end');
  await page.tap('#menu-button');
  expect(await page.isHidden('#keypad-toggle'), 'the menu offers the keypad after the end');
  await expectAxeClean(page, 'the More menu open on a phone');
  await page.tap('#menu-button');
  await expectAxeClean(page, 'ended on a phone');
}, phone, address + '?lang=en');

await check('printed after the end: the last picture and its rays\' words, not a black box', async (page) => {
  await type(page, '10\n2\n30\n');
  const last = await canvasBytes(page);
  const said = await page.textContent('#rays-words');
  await type(page, 'a');
  expect((await canvasBytes(page)).every((byte, i) => i % 4 === 3 || byte === 0),
         'the canvas is not blank after the end');
  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => {
    const box = (id) => document.getElementById(id)?.getBoundingClientRect().toJSON();
    return { canvas: getComputedStyle(document.getElementById('screen')).display,
             image: box('last-picture'), words: box('rays-words'),
             wordsText: document.getElementById('rays-words').textContent,
             ended: document.getElementById('ended') &&
                    getComputedStyle(document.getElementById('ended')).display };
  });
  expect(shown.canvas === 'none', 'the black canvas prints');
  expect(shown.image && shown.image.width > 300 && shown.image.height > 200,
         `the last picture prints at ${JSON.stringify(shown.image)}`);
  expect(sameBytes(await imageBytes(page, '#last-picture'), last),
         'what prints is not the last picture drawn');
  expect(said && shown.wordsText === said && shown.words.top >= shown.image.bottom,
         `the rays' words "${shown.wordsText}" under the picture`);
  expect(!shown.ended || shown.ended === 'none', 'the end\'s box prints');
  await expectAxeClean(page, 'ended, in print');
  await page.screenshot({ path: join(process.env.SHOTS || '/tmp', 'ended-print.png'), fullPage: true });
  await page.emulateMedia({ media: 'screen' });
  await expectAxeClean(page, 'ended');
}, {}, address + '?lang=en');

await check('Start again keeps the results; their button clears them, after asking', async (page) => {
  await type(page, '10\n2\n30\nd45\na');
  await page.click('#restart');
  await page.waitForFunction(() => document.body.dataset.waiting === '1' &&
                                   document.body.dataset.ended === undefined);
  await settled(page);
  const rowCount = () => page.$$eval('#results tbody tr', (rows) => rows.length);
  await page.click('#results-toggle');
  expect(await rowCount() === 2, `${await rowCount()} rows after Start again`);
  await page.focus('#screen');
  await type(page, '10\n9\n20\n');
  expect(await rowCount() === 3, 'the new lesson\'s angle is not added to them');
  await expectAxeClean(page, 'the results open after Start again');
  // Called off, the question leaves them; answered, they go.
  page.once('dialog', (dialog) => dialog.dismiss());
  await page.click('#results-clear');
  expect(await rowCount() === 3, 'cleared although called off');
  let asked = '';
  page.once('dialog', (dialog) => {
    asked = dialog.message();
    dialog.accept();
  });
  await page.click('#results-clear');
  expect(asked === englishWords['results.confirm_clear'], `asked "${asked}"`);
  expect(await rowCount() === 0 && (await page.textContent('#results')).includes(englishWords['results.none']),
         'the results are not cleared');
  // Cleared, they stay cleared after the next start.
  await page.click('#results-toggle');
  await page.focus('#screen');
  await type(page, 'a');
  await page.click('#restart');
  await page.waitForFunction(() => document.body.dataset.ended === undefined);
  await settled(page);
  await page.click('#results-toggle');
  expect(await rowCount() === 0, 'cleared results come back');
}, {}, address + '?lang=en');

await check('a language change called off puts the chooser back on the language in use', async (page) => {
  await type(page, '10\n');
  const inUse = await page.inputValue('#language');
  let asked = false;
  page.once('dialog', (dialog) => {
    asked = true;
    dialog.dismiss();
  });
  await page.selectOption('#language', 'de');
  await page.click('#choose-language');
  expect(asked, 'no question before the answers are lost');
  expect(await page.inputValue('#language') === inUse,
         `the chooser shows ${await page.inputValue('#language')}, the page speaks ${inUse}`);
  expect(new URL(page.url()).searchParams.get('lang') === null, 'the language changed');
}, { viewport: { width: 1280, height: 800 } });

await check('a selection that starts over is said to be refused', async (page) => {
  // Cedar oil (1.52) and then water (1.33): the block is less dense, and the selection starts over.
  await type(page, '2\n1\n');
  const heard = await page.$$eval('#announcer p', (lines) => lines.map((line) => line.textContent));
  const refused = heard.indexOf(englishWords.rejected_selection);
  expect(refused >= 0 && refused < heard.length - 1, `heard ${JSON.stringify(heard)}`);
  expect(heard[heard.length - 1] === 'Number of the first medium',
         `no new prompt after the refusal: ${JSON.stringify(heard)}`);
}, {}, address + '?lang=en');

// The rays' screen has the command menu in the rows where the scale's upper numbers stand.
for (const code of ['latin', 'en', 'ru']) {
  await check(`in ${code}: the text copy keeps the scale's numbers out of the menu's lines`, async (page) => {
    await type(page, '10\n2\n30\n');
    const lines = await page.$$eval('#screen-text p', (shown) => shown.map((line) =>
      line.textContent.trim()));
    const menu = lines.filter((line) => /^[asd] +\p{L}/u.test(line));
    expect(menu.length === 3, `menu lines ${JSON.stringify(menu)} in ${JSON.stringify(lines)}`);
    // Words and the scale's numbers never share a line; the one number among words is the
    // angle typed at the prompt.
    for (const line of lines.filter((shown) => /\p{L}/u.test(shown))) {
      const numbers = line.split(/\s+/).filter((word) => /^\d+$/.test(word));
      expect(numbers.every((number) => number === '30'), `"${line}" has the scale's numbers in it`);
    }
    for (const number of ['100', '90', '80', '110', '70', '180']) {
      expect(lines.some((line) => line.split(/\s+/).includes(number)), `no "${number}" in the copy`);
    }
    await expectAxeClean(page, `the rays drawn in ${code}`);
  }, {}, `${address}?lang=${code}`);
}

await check('in German, axe finds nothing at the start and with the results open', async (page) => {
  await expectAxeClean(page, 'the start');
  await type(page, '10\n2\n30\n');
  await page.click('#results-toggle');
  await expectAxeClean(page, 'the results open');
}, { viewport: { width: 1280, height: 800 } }, address + '?lang=de');

await browser.close();
server.close();
endWithTally();
