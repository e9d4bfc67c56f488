// The picture as the screen shows it, in headless Chromium: below one device pixel per picture
// pixel every device pixel is the mean, in linear light, of the picture pixels it covers, so
// that every digit of the scale reads as drawn; the picture takes the largest room in small
// touch frames, a split-screen window and a zoomed screen; and nothing shifts while the page
// loads.
// Usage: node picture_scale_test.mjs WEB_DIST_FOLDER NATIVE_REFRACTION_BINARY
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import pngjs from 'pngjs';
import { attempt, endWithTally, expect, launchChromium, serve, settled } from './page_support.mjs';

const { PNG } = pngjs;
const [distFolder, nativeBinary] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'refraction-scale-'));

// The native program's screenshot after the keys, as { width, height, data } RGBA.
function nativePicture(keys) {
  const png = join(scratch, 'native.png');
  execFileSync(nativeBinary, ['--headless', '--language', 'en', '--keys', keys, '--screenshot', png]);
  return PNG.sync.read(readFileSync(png));
}

// The picture shrunk to columns x rows by area in linear light: each new pixel the mean of the
// picture pixels it covers, each weighted by the part of it covered.
const linear = (level) => {
  const c = level / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
};
const encoded = (l) => 255 * (l <= 0.0031308 ? l * 12.92 : 1.055 * l ** (1 / 2.4) - 0.055);
function areaFiltered(picture, columns, rows) {
  const { width, height, data } = picture;
  const out = new Float64Array(columns * rows * 3);
  const sx = width / columns;
  const sy = height / rows;
  for (let y = 0; y < rows; ++y) {
    for (let x = 0; x < columns; ++x) {
      const sum = [0, 0, 0];
      for (let py = Math.floor(y * sy); py < Math.min(height, (y + 1) * sy); ++py) {
        const hy = Math.min((y + 1) * sy, py + 1) - Math.max(y * sy, py);
        for (let px = Math.floor(x * sx); px < Math.min(width, (x + 1) * sx); ++px) {
          const w = hy * (Math.min((x + 1) * sx, px + 1) - Math.max(x * sx, px)) / (sx * sy);
          for (let c = 0; c < 3; ++c) sum[c] += w * linear(data[(py * width + px) * 4 + c]);
        }
      }
      for (let c = 0; c < 3; ++c) out[(y * columns + x) * 3 + c] = encoded(sum[c]);
    }
  }
  return out;
}

// The digits the picture draws: white marks ten pixels high, found together in words of
// such marks alone (the scale's numbers and the typed angle; the letters of a word mix
// heights, the scale's dots are smaller).
function digitsOf(picture) {
  const { width, height, data } = picture;
  const white = (x, y) => data[(y * width + x) * 4] === 255 && data[(y * width + x) * 4 + 1] === 255 &&
                          data[(y * width + x) * 4 + 2] === 255;
  const seen = new Uint8Array(width * height);
  const marks = [];
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (seen[y * width + x] || !white(x, y)) continue;
      const box = { left: x, right: x, top: y, bottom: y };
      const todo = [[x, y]];
      seen[y * width + x] = 1;
      while (todo.length) {
        const [cx, cy] = todo.pop();
        Object.assign(box, { left: Math.min(box.left, cx), right: Math.max(box.right, cx),
                             top: Math.min(box.top, cy), bottom: Math.max(box.bottom, cy) });
        for (let dy = -1; dy <= 1; ++dy) {
          for (let dx = -1; dx <= 1; ++dx) {
            const nx = cx + dx;
            const ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[ny * width + nx] || !white(nx, ny)) continue;
            seen[ny * width + nx] = 1;
            todo.push([nx, ny]);
          }
        }
      }
      marks.push(box);
    }
  }
  const words = [];
  for (const mark of marks.sort((a, b) => a.left - b.left)) {
    const word = words.find((w) => mark.top <= w.bottom && mark.bottom >= w.top &&
                                   mark.left - w.right <= 6);
    if (word) {
      word.marks.push(mark);
      Object.assign(word, { right: mark.right, top: Math.min(word.top, mark.top),
                            bottom: Math.max(word.bottom, mark.bottom) });
    } else {
      words.push({ top: mark.top, bottom: mark.bottom, right: mark.right, marks: [mark] });
    }
  }
  return words.filter((w) => w.marks.every((m) => m.bottom - m.top === 9 && m.right - m.left <= 5))
    .flatMap((w) => w.marks);
}

// The page's shown picture: a screenshot's device pixels where the lesson's canvas is.
async function shownPixels(page, frame) {
  const ratio = await frame.evaluate(() => devicePixelRatio);
  const box = await (await frame.$('#screen')).boundingBox();
  const shot = PNG.sync.read(await page.screenshot());
  return { shot, ratio, left: Math.round(box.x * ratio), top: Math.round(box.y * ratio),
           columns: Math.round(box.width * ratio), rows: Math.round(box.height * ratio) };
}

// Every digit's device pixels against the filtered picture's, each channel within a few
// levels; the worst digit is named. The shown picture may sit a device pixel off where the
// box's edge falls between two.
const LEVELS = 6;
function compareDigits(shown, reference, digits, picture) {
  const { shot, columns, rows } = shown;
  const sx = columns / picture.width;
  const sy = rows / picture.height;
  let best = null;
  for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1], [-1, 0], [0, -1], [-1, -1], [1, -1], [-1, 1]]) {
    let worst = { difference: 0 };
    let total = 0;
    for (const digit of digits) {
      for (let y = Math.floor(digit.top * sy); y < Math.ceil((digit.bottom + 1) * sy); ++y) {
        for (let x = Math.floor(digit.left * sx); x < Math.ceil((digit.right + 1) * sx); ++x) {
          const at = ((shown.top + dy + y) * shot.width + shown.left + dx + x) * 4;
          for (let c = 0; c < 3; ++c) {
            const difference = Math.abs(shot.data[at + c] - reference[(y * columns + x) * 3 + c]);
            total += difference;
            if (difference > worst.difference) worst = { difference, digit, x, y };
          }
        }
      }
    }
    if (!best || total < best.total) best = { total, worst };
  }
  const { worst } = best;
  expect(worst.difference <= LEVELS,
         `the digit at (${worst.digit?.left}, ${worst.digit?.top}) of the picture is ${worst.difference} levels ` +
         `off the filtered picture at device pixel (${worst.x}, ${worst.y}) of ${columns} x ${rows}`);
}

const school = join(scratch, 'school');
cpSync(distFolder, join(school, 'refraction'), { recursive: true });
const framePage = (style) => `<!doctype html><meta name="viewport" content="width=device-width">
<body style="margin: 0"><iframe src="refraction/?lang=en" title="Refraction of light" allow="fullscreen"
style="display: block; border: 0; ${style}"></iframe>`;
writeFileSync(join(school, 'column.html'), framePage('width: 100%; height: min(80vh, 720px)')
  .replace('<body style="margin: 0">', '<body style="margin: 0"><div style="width: 600px; margin: 0 auto">'));
writeFileSync(join(school, 'frame-480.html'), framePage('width: 480px; height: 360px'));
writeFileSync(join(school, 'frame-300.html'), framePage('width: 300px; height: 250px'));
const server = await serve(school);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

// Opens the page (or the page framing it) and returns the lesson's frame, ready for a key.
async function open(context, path) {
  const page = await context.newPage();
  await page.goto(address + path);
  const frame = page.frames().find((f) => f.url().includes('/refraction/'));
  await settled(frame);
  return { page, frame };
}
async function typed(page, frame, keys) {
  await frame.click('#screen');
  for (const part of keys.split(/(\n)/)) {
    if (part === '\n') await page.keyboard.press('Enter');
    else if (part) await page.keyboard.type(part);
  }
  await settled(frame);
  // The shown picture follows the lesson's by the next frame of the screen.
  await frame.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

const KEYS = '10\n9\n30\n';
const picture = nativePicture(KEYS);
const digits = digitsOf(picture);
await attempt('the native picture has the scale\'s nineteen numbers and the typed angle', async () => {
  // 46 digits of the 19 numbers, the 0 of 90 cut in two by the normal, and the angle's 30.
  expect(digits.length === 49, `${digits.length} digits found`);
});

const touch = { isMobile: true, hasTouch: true };
for (const [name, path, options, scale] of [
  ['a 480 x 360 frame', 'frame-480.html', { viewport: { width: 1024, height: 768 } }, 0.74],
  ['a 360 px phone at devicePixelRatio 1.5', 'refraction/?lang=en',
   { viewport: { width: 360, height: 740 }, deviceScaleFactor: 1.5, ...touch }, 0.84],
  ['the README\'s frame in a 600 px column', 'column.html', { viewport: { width: 1024, height: 768 } }, 0.92],
]) {
  const context = await browser.newContext(options);
  await attempt(`${name} (${scale}x): every digit as the picture filtered by area`, async () => {
    const { page, frame } = await open(context, path);
    await typed(page, frame, KEYS);
    const shown = await shownPixels(page, frame);
    const shownScale = shown.columns / picture.width;
    expect(Math.abs(shownScale - scale) < 0.02, `shown at ${shownScale.toFixed(3)}x`);
    compareDigits(shown, areaFiltered(picture, shown.columns, shown.rows), digits, picture);
    // The lesson's own canvas keeps its picture, pixel for pixel.
    const same = await frame.evaluate(() => document.querySelector('canvas').id === 'screen' &&
                                            document.querySelector('canvas').width === 640);
    expect(same, 'the first canvas is not the lesson\'s 640 x 480');
  });
  await context.close();
}

// At a whole number the picture stays as drawn, each picture pixel a square of device pixels.
await attempt('at one device pixel per picture pixel (800 x 600) every pixel as drawn', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page, frame } = await open(context, 'refraction/?lang=en');
  await typed(page, frame, KEYS);
  const shown = await shownPixels(page, frame);
  const whole = shown.columns / picture.width;
  expect(whole === 1, `shown at ${whole}x`);
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      const at = ((shown.top + y) * shown.shot.width + shown.left + x) * 4;
      for (let c = 0; c < 3; ++c) {
        expect(shown.shot.data[at + c] === picture.data[(y * picture.width + x) * 4 + c],
               `pixel (${x}, ${y}) differs`);
      }
    }
  }
  await context.close();
});

// The picture's box in device pixels, and every control shown inside the viewport and clear
// of the picture and of each other.
async function room(frame) {
  return frame.evaluate(() => {
    const ratio = devicePixelRatio;
    const picture = document.getElementById('screen').getBoundingClientRect();
    const shown = [...document.querySelectorAll('button, select')]
      .filter((element) => element.checkVisibility() && element.getBoundingClientRect().width > 0)
      .map((element) => [element.id || element.textContent, element.getBoundingClientRect()]);
    let problem = '';
    const boxes = [['the picture', picture], ...shown];
    for (const [name, box] of boxes) {
      if (box.left < -0.5 || box.top < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5) {
        problem ||= `${name} leaves the ${innerWidth} x ${innerHeight} viewport`;
      }
    }
    boxes.forEach(([a, p], i) => boxes.slice(i + 1).forEach(([b, q]) => {
      if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 && q.top < p.bottom - 0.5) {
        problem ||= `${a} and ${b} overlap`;
      }
    }));
    return { width: Math.round(picture.width * ratio), height: Math.round(picture.height * ratio),
             cssWidth: picture.width, cssHeight: picture.height, innerWidth, innerHeight, problem,
             keypad: document.getElementById('keypad').checkVisibility(),
             hint: document.getElementById('hint').checkVisibility() };
  });
}

// Taps keys on the page's keypad, as a person in a small frame would.
async function tapKeys(frame, keys) {
  for (const key of keys) {
    await frame.tap(`#keypad button[data-key="${key === '\n' ? 'Enter' : key}"]`);
  }
  await settled(frame);
}
async function samePicture(frame, keys) {
  const rgba = Buffer.from(await frame.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return btoa(text);
  }), 'base64');
  const native = nativePicture(keys);
  for (let i = 0, j = 0; i < native.data.length; i += 4, j += 3) {
    if (native.data[i] !== rgba[j] || native.data[i + 1] !== rgba[j + 1] || native.data[i + 2] !== rgba[j + 2]) {
      throw new Error(`pixel ${i / 4} differs from the native program's`);
    }
  }
}

// Small touch frames and a split-screen window: the keypad where it leaves the largest picture,
// its keys typing what they say.
for (const [name, path, options, least] of [
  ['a 300 x 250 touch frame', 'frame-300.html', { viewport: { width: 800, height: 600 }, ...touch }, 0.75],
  ['a 480 x 360 touch frame', 'frame-480.html', { viewport: { width: 800, height: 600 }, ...touch }, 0.75],
  ['a 393 x 400 split-screen window', 'refraction/?lang=en',
   { viewport: { width: 393, height: 400 }, deviceScaleFactor: 2.75, ...touch }, 0.9],
]) {
  const context = await browser.newContext(options);
  await attempt(`${name}: the picture at least ${least * 100} % of its width, and the keypad`, async () => {
    const { frame } = await open(context, path);
    const box = await room(frame);
    expect(!box.problem, box.problem);
    expect(box.keypad, 'no keypad');
    expect(box.cssWidth >= least * box.innerWidth,
           `the picture is ${box.cssWidth} x ${box.cssHeight} in ${box.innerWidth} x ${box.innerHeight}`);
    await tapKeys(frame, [...'10\n9\n30\n'].map((c) => c === '\n' ? '\n' : c));
    await samePicture(frame, KEYS);
  });
  await context.close();
}

// A 1366 x 768 screen zoomed to 100, 400 and 500 %: fewer, larger CSS pixels, and never a
// smaller picture (than in the same device pixels: a viewport emulated in whole CSS pixels
// loses a few at 500 %). At 100 % the controls take a column beside a picture as high as the
// window.
{
  const sizes = [];
  for (const zoom of [1, 4, 5]) {
    const viewport = { width: Math.floor(1366 / zoom), height: Math.floor(768 / zoom) };
    const context = await browser.newContext({ viewport, deviceScaleFactor: zoom });
    await attempt(`a 1366 x 768 screen at ${zoom * 100} %: the picture as large as at less zoom`, async () => {
      const { frame } = await open(context, 'refraction/?lang=en');
      const box = await room(frame);
      expect(!box.problem, box.problem);
      if (zoom === 1) {
        expect(box.cssHeight >= 0.95 * box.innerHeight && box.hint, `the picture is ${box.cssHeight} high in ${box.innerHeight}, the hint ${box.hint ? 'shown' : 'folded'}`);
      }
      const device = [viewport.width * zoom, viewport.height * zoom];
      for (const [smaller, width, then] of sizes) {
        const kept = Math.min(device[0] / then[0], device[1] / then[1]);
        expect(box.width >= Math.floor(width * kept + 1e-9),
               `${box.width} device pixels wide, at ${smaller * 100} % ${width}`);
      }
      sizes.push([zoom, box.width, device]);
    });
    await context.close();
  }
}

// Nothing moves while the page loads: no layout shift on a phone or a desktop, in the page's
// default language (whose words come after the first paint) and in a long one.
for (const [name, options] of [
  ['a phone', { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, ...touch }],
  ['a desktop', { viewport: { width: 1350, height: 940 } }],
]) {
  for (const query of ['', '?lang=el']) {
    const context = await browser.newContext(options);
    await context.addInitScript(() => {
      window.shifts = [];
      new PerformanceObserver((list) => window.shifts.push(...list.getEntries().map((entry) =>
        ({ value: entry.value, sources: entry.sources.map((s) => s.node?.id || s.node?.nodeName) }))))
        .observe({ type: 'layout-shift', buffered: true });
    });
    await attempt(`on ${name}${query ? ' in Greek' : ''} nothing shifts while the page loads`, async () => {
      const { page } = await open(context, 'refraction/' + query);
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
      const shifts = await page.evaluate(() => window.shifts);
      expect(shifts.length === 0, `shifts ${JSON.stringify(shifts)}`);
    });
    await context.close();
  }
}

rmSync(scratch, { recursive: true, force: true });
await browser.close();
server.close();
endWithTally();
