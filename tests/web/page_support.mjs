// What the page's tests share: a static server of the page's folder, the page's languages and
// words as its build wrote them, Debian's Chromium (or the one CHROMIUM names), the wait for
// the lesson to be ready for a key, typing into it, axe's verdict, and the tally of named checks.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join } from 'node:path';
import { chromium } from 'playwright-core';

// The page's languages and English words, as languages.js declares them (a module: its two
// exports are read as the declarations they are), and a language's page words: the English
// ones, then its own from its words/CODE.json where it has one.
export function pageLanguages(distFolder) {
  const script = readFileSync(join(distFolder, 'languages.js'), 'utf8').replace(/^export /gm, '');
  const { LANGUAGES, ENGLISH_WORDS } =
    new Function(`${script}\nreturn { LANGUAGES, ENGLISH_WORDS };`)();
  const wordsOf = (code) => {
    const entry = LANGUAGES.find((language) => language.code === code);
    return entry?.words
      ? { ...ENGLISH_WORDS, ...JSON.parse(readFileSync(join(distFolder, entry.words), 'utf8')) }
      : ENGLISH_WORDS;
  };
  return { languages: LANGUAGES, englishWords: ENGLISH_WORDS, wordsOf };
}

// A static server of the folder, at the address's root or under a path of its own, with the
// validators a static server sends (a 304 for a file the browser holds). It can refuse the
// program (404), send it as another type, or delay it; each answer with a body is counted.
export function serve(folder, under = '/', port = 0, { wasm = 'served', delay = 0, sent = [] } = {}) {
  const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
    '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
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

export function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// Waits until the program has taken every key and sleeps for the next.
export async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.words !== undefined &&
                                   (document.body.dataset.waiting === '1' ||
                                    document.body.dataset.ended !== undefined));
}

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

export function launchChromium() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
}

// Named checks, each reported on a line of its own as it ends, and the tally at the end.
let passed = 0;
let failed = 0;
export async function attempt(name, body) {
  try {
    await body();
    console.log(`ok: ${name}`);
    passed += 1;
  } catch (error) {
    console.log(`FAILED: ${name}: ${error.message}`);
    failed += 1;
  }
}
export function endWithTally() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Types digits, letters, a decimal comma and newlines (Enter) on the keyboard, into whatever
// has the focus, and waits until the lesson has taken them.
export async function type(page, keys) {
  for (const part of keys.split(/(\n)/)) {
    if (part === '\n') await page.keyboard.press('Enter');
    else if (part) await page.keyboard.type(part);
  }
  await settled(page);
}

// Every rule of axe that applies to the page as it is now, each violation by rule and element.
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
export async function expectAxeClean(page, state) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axeScript });
  const violations = await page.evaluate(async () =>
    (await window.axe.run(document, { resultTypes: ['violations'] })).violations.map((v) =>
      `${v.id} (${v.nodes.map((node) => node.target.join(' ')).join(', ')})`));
  expect(!violations.length, `axe, ${state}: ${violations.join('; ')}`);
}
