// A benchmark of the page's load, not a test: the lesson's first picture beside a bare page
// that draws a 640x480 canvas, in Debian's Chromium at 1x and 6x CPU throttling (the median of
// several fresh loads each, nothing cached), where the time goes on the lesson's load path, and
// Lighthouse's scores (mobile and desktop).
// Usage: (cd bench/web && npm ci) && node bench/web/first_picture.mjs WEB_DIST_FOLDER [RUNS]
//        LIGHTHOUSE=0 leaves Lighthouse out; GZIP=0 serves the files uncompressed (as no host
//        does: the page's budget is its size in gzip); THROTTLES=1,6 the CPU slowdowns.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [distFolder, runsGiven] = process.argv.slice(2);
const RUNS = Number(runsGiven || 9);
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// The bare page: one canvas, drawn once from a script, as the lesson's first picture is.
const BARE = `<!doctype html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Bare</title>
<meta name="description" content="A canvas"></head>
<body style="margin:0;background:#000"><canvas id="screen" width="640" height="480"></canvas>
<script>
const canvas = document.getElementById('screen');
const picture = new ImageData(640, 480);
for (let i = 0; i < picture.data.length; i += 4) picture.data.set([0, 0, 170, 255], i);
canvas.getContext('2d').putImageData(picture, 0, 0);
window.lessonFirstPicture = performance.now();
</script></body></html>`;

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.json': 'application/json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
// Served compressed where the browser asks for it, as a static host serves them.
const GZIP = process.env.GZIP !== '0';
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const name = path.replace(/\/$/, '/index.html');
  try {
    let body = name === '/bare.html' ? Buffer.from(BARE) : readFileSync(join(distFolder, name));
    const headers = { 'Content-Type': TYPES[extname(name)] || 'application/octet-stream' };
    if (GZIP && !name.endsWith('.png') && /gzip/.test(request.headers['accept-encoding'] || '')) {
      body = gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One fresh load: the time of the first picture and the marks on the way to it. The first
// picture is caught as the page sets it, by a few lines run before the page's own, rather
// than polled for by Playwright's script (which the browser would parse and run in the
// middle of the lesson's load, not of the bare page's, which is done by then).
const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--disable-gpu'] });
async function load(at, throttle) {
  const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 1280, height: 800 } });
  await context.addInitScript(() => {
    let picture;
    let told;
    window.firstPictureCame = new Promise((resolve) => { told = resolve; });
    Object.defineProperty(window, 'lessonFirstPicture', {
      get: () => picture,
      set: (value) => { picture = value; told(); },
    });
    // Where no whole number of device pixels fits a picture pixel (at 1280 x 800 too), what
    // shows is the picture filtered into a second canvas, a frame later: its time as well.
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...values) {
      const result = put.apply(this, values);
      if (this.canvas.id === 'shown' && window.shownFirst === undefined) window.shownFirst = performance.now();
      return result;
    };
  });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(at, { waitUntil: 'commit' });
  await page.evaluate(() => window.firstPictureCame);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  const marks = await page.evaluate(() => {
    const resource = (name) => performance.getEntriesByType('resource').find((entry) => entry.name.endsWith(name));
    const navigation = performance.getEntriesByType('navigation')[0];
    const wasm = resource('refraction.wasm');
    const script = resource('refraction.js');
    const fcp = performance.getEntriesByName('first-contentful-paint')[0];
    return {
      picture: window.lessonFirstPicture,
      html: navigation.responseEnd,
      domContentLoaded: navigation.domContentLoadedEventEnd,
      firstPaint: fcp ? fcp.startTime : NaN,
      scriptEnd: script ? script.responseEnd : NaN,
      wasmEnd: wasm ? wasm.responseEnd : NaN,
      main: performance.getEntriesByName('refraction-main')[0]?.startTime ?? NaN,
      shownFiltered: window.shownFirst ?? NaN,
    };
  });
  await context.close();
  return marks;
}

console.log(`first picture, median of ${RUNS} fresh loads (ms since navigation start)`);
for (const throttle of (process.env.THROTTLES ?? "1,6").split(",").filter(Boolean).map(Number)) {
  const runs = { bare: [], lesson: [] };
  for (let i = 0; i < RUNS; i += 1) {
    runs.bare.push(await load(address + 'bare.html', throttle));
    runs.lesson.push(await load(address, throttle));
  }
  const bare = median(runs.bare.map((marks) => marks.picture));
  const lesson = median(runs.lesson.map((marks) => marks.picture));
  const path = Object.fromEntries(Object.keys(runs.lesson[0])
    .map((key) => [key, Math.round(median(runs.lesson.map((marks) => marks[key])))]));
  console.log(`${throttle}x CPU: bare ${bare.toFixed(0)}, lesson ${lesson.toFixed(0)}, ` +
              `${(lesson / bare).toFixed(2)}x; lesson's path ${JSON.stringify(path)}`);
}
await browser.close();

if (process.env.LIGHTHOUSE !== '0') {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const chrome = await chromeLauncher.launch({
    chromePath: CHROMIUM, chromeFlags: ['--headless=new', '--disable-gpu', '--no-sandbox'],
  });
  for (const formFactor of ['mobile', 'desktop']) {
    const config = formFactor === 'desktop'
      ? (await import('lighthouse/core/config/desktop-config.js')).default : undefined;
    const scores = [];
    let last = null;
    for (let i = 0; i < 3; i += 1) {
      const result = await lighthouse(address, { port: chrome.port, onlyCategories: ['performance'],
                                                 output: 'json', logLevel: 'error' }, config);
      scores.push(Math.round(result.lhr.categories.performance.score * 100));
      last = result.lhr.audits;
    }
    const value = (id) => last[id].displayValue || last[id].score;
    console.log(`Lighthouse ${formFactor}: performance ${scores.join(', ')}; FCP ${value('first-contentful-paint')}, ` +
                `LCP ${value('largest-contentful-paint')}, TBT ${value('total-blocking-time')}, ` +
                `CLS ${value('cumulative-layout-shift')}, render-blocking: ` +
                `${JSON.stringify((last['render-blocking-insight'] || last['render-blocking-resources'] || {}).details?.items?.map((item) => item.url) || [])}`);
  }
  await chrome.kill();
}
server.close();
