// Loading: the language's own words and the program, asked for at once by the page's start
// (the words' fetch here is answered by its request; the program it compiles as it streams),
// the program started with the bridge as its Module.lesson once the words have come (they bring
// the lesson texts of a language the program does not carry). What cannot load is said by the
// page's start (start.js.in, inlined into index.html), which also watches every file for a
// stall: the program's failures are told to it, and so is each part of the program that
// arrives, so that a slow program is not taken for a stalled one. Last, the service worker,
// whose new version the page offers, and which is asked to keep this language's words.
import { lesson } from './bridge.js';
import { withoutProgram } from './layout.js';
import { adopt, chosen, language, lessonName } from './words.js';

const byId = (id) => document.getElementById(id);

// The language's own words, fetched once; the page is marked when they have come or failed.
const wordsSettled = !chosen.words ? Promise.resolve() : fetch(chosen.words)
  .then((response) => {
    if (!response.ok) throw new Error(`${chosen.words}: ${response.status}`);
    return response.json();
  })
  .then(adopt)
  .catch((error) => console.warn('The page speaks English:', error));
wordsSettled.then(() => { document.body.dataset.words = language; });

let failed = false;
// Each lesson has a program of its own (critical.wasm, refraction.wasm).
const PROGRAM = lessonName + '.wasm';
function loadFailed(word, error, file = PROGRAM) {
  if (failed) return;
  failed = true;
  if (error) console.error(error);
  withoutProgram();
  document.dispatchEvent(new CustomEvent('refraction-failed', { detail: { word, file } }));
}

// The program's bytes pass through as they come, each part told to the page's watch.
function watched(response) {
  if (!response.body || typeof TransformStream !== 'function') return response;
  const told = new TransformStream({
    transform(part, stream) {
      document.dispatchEvent(new Event('refraction-progress'));
      stream.enqueue(part);
    },
  });
  return new Response(response.body.pipeThrough(told), {
    status: response.status, statusText: response.statusText, headers: response.headers,
  });
}

// The program as the page's start compiled it while the page loaded; else (a server that
// names no type, or another one, or a failure) fetched again and compiled as it streams where
// the server names its type, else from its bytes, or said why it cannot run.
function compiledAtStart() {
  let compiled = null;
  document.dispatchEvent(new CustomEvent('refraction-program', { detail: (given) => { compiled = given; } }));
  return compiled || Promise.reject(new Error('not compiled at the start'));
}
async function fetchedAgain(imports) {
  const response = await fetch(PROGRAM, { credentials: 'same-origin' }).catch((error) => {
    loadFailed('load_failed_wasm', error);
    return null;
  });
  if (!response) return null;
  if (!response.ok) throw new Error(`${PROGRAM}: ${response.status} ${response.statusText}`);
  const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
  if (type === 'application/wasm') return WebAssembly.instantiateStreaming(watched(response), imports);
  console.warn(`${PROGRAM} is sent as "${type}", not application/wasm`);
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}
function instantiateWasm(imports, receive) {
  compiledAtStart()
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module })))
    .catch(() => fetchedAgain(imports))
    .then((result) => {
      // Marked for bench/web: the page's work before main() ends here.
      performance.mark('refraction-main');
      // main() asks for the language's lesson texts, which come with its words.
      if (result) return wordsSettled.then(() => receive(result.instance, result.module));
      return null;
    }).catch((error) => loadFailed('load_failed_wasm', error));
  return {};
}

export function loadProgram() {
  if (typeof WebAssembly !== 'object') {
    loadFailed('no_webassembly', null, null);
    return;
  }
  // The program's script, a module that makes one instance of the program (index.html asks
  // for it in its head).
  import(`./${lessonName}.js`).then(({ default: makeProgram }) => makeProgram({
    lesson,
    instantiateWasm,
    onAbort: (what) => {
      if (window.lessonFirstPicture === undefined) loadFailed('load_failed_wasm', what);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  })).catch((error) => loadFailed('load_failed_part', error, lessonName + '.js'));
}

// Updates: a new version installs beside this one and waits; the page says so, and reloads
// only when asked.
export function watchForUpdates() {
  if (!('serviceWorker' in navigator) || window.location.protocol === 'file:') return;
  const update = byId('update');
  let reloadAsked = false;
  const offer = (worker) => {
    if (!worker || !navigator.serviceWorker.controller) return;
    update.hidden = false;
    byId('reload').onclick = () => {
      reloadAsked = true;
      worker.postMessage('take over');
    };
  };
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloadAsked) window.location.reload();
  });
  navigator.serviceWorker.register('sw.js').then((registration) => {
    offer(registration.waiting);
    // Offline the page speaks the languages used: the worker keeps this one's words even when
    // they came before it took the page (the first visit's).
    if (chosen.words) {
      navigator.serviceWorker.ready.then((ready) => ready.active.postMessage({ keep: chosen.words }));
    }
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
    });
  }).catch(() => {});
}
