// The page's load does no work it need not do, in headless Chromium: no script holds up the
// first paint (each one the page fetches is a module, async or deferred), and the picture shown
// filtered (a picture pixel no whole number of device pixels) is filtered once for each
// picture the lesson draws, not again each time the layout fits it (a layout that fits it
// three times more took four times the filter's work before the first picture showed). How
// fast the page loads is bench/web/first_picture.mjs's to measure, not a test's.
// Usage: node load_work_test.mjs WEB_DIST_FOLDER
import {
  attempt, endWithTally, expect, launchChromium, serve, settled, stop,
} from './page_support.mjs';

const [distFolder] = process.argv.slice(2);
const server = await serve(distFolder, '/refraction/');
const address = `http://127.0.0.1:${server.address().port}/refraction/`;
const browser = await launchChromium();

// Counts what the filtered picture's canvas is given, from before the page's own scripts run.
function countFiltered() {
  window.filteredPictures = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...values) {
    if (this.canvas.id === 'shown') window.filteredPictures += 1;
    return put.apply(this, values);
  };
}

await attempt('no script the page fetches holds up its first paint', async () => {
  const page = await browser.newPage();
  await page.goto(address);
  const blocking = await page.evaluate(() => [...document.scripts]
    .filter((script) => script.src && script.type !== 'module' && !script.async && !script.defer)
    .map((script) => script.src));
  expect(blocking.length === 0, `render-blocking: ${blocking.join(', ')}`);
  await page.close();
});

for (const [name, options] of [
  ['a desktop (1.5x)', { viewport: { width: 1280, height: 800 } }],
  ['a phone (1.13x)', { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, hasTouch: true, isMobile: true }],
  ['a 360 px phone (0.84x)', { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true }],
]) {
  await attempt(`on ${name} the picture is filtered once for each picture drawn`, async () => {
    const context = await browser.newContext(options);
    await context.addInitScript(countFiltered);
    const page = await context.newPage();
    await page.goto(address);
    await settled(page);
    // A frame for the filter (it waits for one), and time for any fitting again.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
    const first = await page.evaluate(() => [window.filteredPictures, !document.getElementById('shown').hidden]);
    expect(first[1], 'the picture is not shown filtered here');
    expect(first[0] === 1, `filtered ${first[0]} times for the first picture`);
    // One key, one new picture: one filter more.
    await page.keyboard.press('1');
    await settled(page);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    const after = await page.evaluate(() => window.filteredPictures);
    expect(after === 2, `filtered ${after - 1} times for the picture after a key`);
    await context.close();
  });
}

await browser.close();
await stop(server);
endWithTally();
