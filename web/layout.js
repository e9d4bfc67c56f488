// The page around the picture: the picture fitted to its room, the keypad shown or hidden, the
// small menu that folds the secondary controls on a short screen, full screen, and the focus.
import { canvas, onResize } from './screen.js';
import { showFiltered } from './shown_picture.js';
import { listen } from './words.js';

const byId = (id) => document.getElementById(id);
const stage = byId('stage');
const picture = byId('picture');
const toolbar = byId('toolbar');
const keypad = byId('keypad');
const keypadToggle = byId('keypad-toggle');
const menuButton = byId('menu-button');
const menu = byId('menu');
const framed = window.top !== window;

// The whole picture in view: the largest whole number of device pixels per picture pixel
// that fits, so that pixels stay crisp; where that would leave the picture much smaller than
// the room (a phone's screen, a small laptop's), or not even one fits, as large as fits, shown
// filtered (shown_picture.js) at a whole number of device pixels across and down. A little
// room is kept for the focus ring, unless keeping it would cost a whole step or the room is a
// phone's width, where the ring is drawn inside the picture instead.
const RING = 5;
function scaleIn(width, height) {
  const ratio = window.devicePixelRatio || 1;
  const fitting = Math.max(0, Math.min(width / canvas.width, height / canvas.height));
  const whole = Math.floor(fitting * ratio + 1e-6) / ratio;
  return { whole, scale: whole > 0 && whole >= 0.9 * fitting ? whole : fitting };
}
// The picture's width in device pixels in a room of that many CSS pixels.
const shownWidth = (width, height) =>
  Math.floor(canvas.width * scaleIn(width, height).scale * (window.devicePixelRatio || 1) + 1e-6);

function fit() {
  const ratio = window.devicePixelRatio || 1;
  const room = picture.getBoundingClientRect();
  const full = scaleIn(room.width, room.height);
  const ringed = scaleIn(room.width - 2 * RING, room.height - 2 * RING);
  const edgeToEdge = room.width < 600 || (full.whole > ringed.whole && full.scale === full.whole);
  const { scale, whole } = edgeToEdge ? full : ringed;
  picture.classList.toggle('edge-to-edge', edgeToEdge);
  const columns = Math.floor(canvas.width * scale * ratio + 1e-6);
  const rows = Math.floor(canvas.height * scale * ratio + 1e-6);
  for (const shown of [canvas, byId('shown')]) {
    shown.style.width = columns / ratio + 'px';
    shown.style.height = rows / ratio + 'px';
  }
  showFiltered(scale === whole && whole > 0 ? null : columns, rows);
}

// Where the keypad and the page's controls go: below the picture or beside it, the keypad as
// a telephone's four columns or, where room is short, in two rows below or two columns beside
// with smaller keys, and the controls in full or folded into More, whichever arrangement
// leaves the largest picture; of equal ones the first of the list, the roomiest. The gaps
// shrink as the page is zoomed, so that zooming in leaves the picture as many device pixels.
const KEYS = 19;
function keypadForms(shown, width, height, gap) {
  if (!shown) return [{ form: 'none', beside: false, width: 0, height: 0 }];
  const forms = [{ form: 'pad', beside: false, width: Math.min(width, 420), height: 236, key: 44 },
                 { form: 'pad', beside: true, width: 260, height: 236, key: 44 }];
  for (const key of [44, 38, 32]) {
    forms.push({ form: 'rows', beside: false, width, height: 2 * key + 4, key });
    const tall = Math.ceil(KEYS / 2) * (key + 4) - 4;
    if (tall <= height) forms.push({ form: 'column', beside: true, width: 2 * 44 + 6, height: tall, key });
  }
  return forms.filter((form) => !form.beside || form.height <= height);
}

// The toolbar's size in a form: in full or folded, below the picture or beside it, and its
// buttons in a row or (stacked) a column.
const TOOLBAR_COLUMN = 240;
function toolbarSize(folded, beside, stacked, width) {
  stage.classList.toggle('folded', folded);
  toolbar.classList.toggle('stacked', stacked);
  const saved = toolbar.style.cssText;
  const across = !beside ? width + 'px' : folded ? 'max-content' : TOOLBAR_COLUMN + 'px';
  toolbar.style.cssText = `position: fixed; left: 0; top: 0; visibility: hidden; width: ${across}`;
  const box = toolbar.getBoundingClientRect();
  toolbar.style.cssText = saved;
  return { folded, beside, stacked, width: box.width, height: box.height };
}
const TOOLBAR_FORMS = [[false, false, false], [false, true, true], [true, false, false],
                       [true, true, false], [true, true, true]];

function arrange() {
  const ratio = window.devicePixelRatio || 1;
  const gap = framed ? 0 : Math.max(1, Math.min(8, 8 / ratio));
  // A phone's width is the picture's, edge to edge.
  const narrow = document.documentElement.clientWidth < 600;
  const margin = narrow ? 0 : gap;
  const width = document.documentElement.clientWidth - 2 * margin;
  const height = document.documentElement.clientHeight - 2 * gap;
  const toolbars = framed ? [{ folded: false, beside: false, width: 0, height: 0, none: true }]
    : TOOLBAR_FORMS.map(([folded, beside, stacked]) => toolbarSize(folded, beside, stacked, width));
  let best = null;
  for (const pad of keypadForms(keypadShown(), width, height, gap)) {
    for (const bar of toolbars) {
      const side = Math.max(pad.beside ? pad.width : 0, bar.beside ? bar.width : 0);
      const sideTall = (pad.beside ? pad.height + gap : 0) + (bar.beside ? bar.height + gap : 0);
      const below = (pad.beside ? 0 : pad.height + gap) + (bar.beside || bar.none ? 0 : bar.height + gap);
      if (sideTall > height + gap) continue;
      const size = shownWidth(width - (side ? side + gap : 0), height - below);
      if (!best || size > best.size) best = { size, pad, bar };
    }
  }
  const { pad, bar } = best;
  stage.classList.toggle('folded', bar.folded);
  toolbar.classList.toggle('stacked', Boolean(bar.stacked));
  keypad.className = pad.form === 'none' ? '' : pad.form + (pad.beside ? ' beside' : '');
  keypad.style.setProperty('--key', (pad.key || 44) + 'px');
  stage.style.setProperty('--gap', gap + 'px');
  stage.style.setProperty('--margin', margin + 'px');
  stage.classList.toggle('narrow', narrow);
  const besideRows = [pad.beside && 'keypad', bar.beside && 'toolbar'].filter(Boolean);
  const belowRows = [pad.form !== 'none' && !pad.beside && 'keypad',
                     !bar.beside && !bar.none && 'toolbar', 'messages'].filter(Boolean);
  stage.style.gridTemplate = besideRows.length
    ? ['"picture ." minmax(0, 1fr)', ...besideRows.map((name) => `"picture ${name}" auto`),
       '"picture ." minmax(0, 1fr)', ...belowRows.map((name) => `"${name} ${name}" auto`)]
      .join(' ') + ' / minmax(0, 1fr) auto'
    : ['"picture" minmax(0, 1fr)', ...belowRows.map((name) => `"${name}" auto`)].join(' ') +
      ' / minmax(0, 1fr)';
  fit();
}
const keypadShown = () => !keypad.hidden;

function openMenu(open) {
  menu.classList.toggle('open', open);
  menuButton.setAttribute('aria-expanded', String(open));
}

function showKeypad(shown) {
  keypad.hidden = !shown;
  keypadToggle.setAttribute('aria-pressed', String(shown));
  arrange();
}

// The controls that only work with the program are taken away when it cannot load.
export function withoutProgram() {
  keypad.hidden = true;
  for (const id of ['keypad-toggle', 'save-picture']) byId(id).hidden = true;
  arrange();
}

export function layOut() {
  if (framed) document.documentElement.classList.add('framed');

  // Esc closes the menu before the lesson could take it.
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.key !== 'Escape' || !menu.classList.contains('open')) return;
    openMenu(false);
    if (menu.contains(event.target)) menuButton.focus();
    event.preventDefault();
  });
  menuButton.addEventListener('click', () => openMenu(!menu.classList.contains('open')));
  document.addEventListener('pointerdown', (event) => {
    if (!menu.contains(event.target) && event.target !== menuButton) openMenu(false);
  });

  // A click on a button of the page leaves the focus where it was (the canvas, most often), so
  // that the keyboard's Enter after a click is the lesson's Enter; Tab still reaches them all.
  for (const button of document.querySelectorAll('#keypad, #keypad-toggle')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }
  keypadToggle.addEventListener('click', () => showKeypad(keypad.hidden));

  // Framed in another page, the lesson takes the keyboard only once the user clicks into it.
  const focusCanvas = () => canvas.focus({ preventScroll: true });
  canvas.addEventListener('click', focusCanvas);
  // With a mouse the keyboard is near; on a touch screen the focus ring would only cover the
  // picture's edge, and keys reach the lesson wherever the focus is.
  if (!framed && window.matchMedia('(pointer: fine)').matches) {
    window.addEventListener('load', focusCanvas);
  }

  // The layout viewport changes with rotation, a resized window and an on-screen keyboard (the
  // viewport resizes the content for it); a pinch leaves it as it is, and magnifies. The
  // controls are arranged again when the viewport, the keypad, the toolbar's buttons or the
  // language's words change; the picture is fitted again when its room changes (a message
  // below it), before the next paint.
  window.addEventListener('resize', arrange);
  onResize(arrange);
  new ResizeObserver(fit).observe(picture);
  new MutationObserver(arrange).observe(toolbar, { childList: true, subtree: true, attributes: true,
                                                   attributeFilter: ['hidden'] });
  listen(arrange);
  showKeypad(window.matchMedia('(pointer: coarse)').matches);

  const fullScreen = byId('full-screen');
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });

  byId('restart').addEventListener('click', () => window.location.reload());
}
