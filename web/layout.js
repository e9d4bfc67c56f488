// The page around the picture: the picture fitted to its room, the keypad shown or hidden, the
// small menu that folds the secondary controls on a short screen, full screen, and the focus.
import { canvas, onResize } from './screen.js';
import { listen } from './words.js';

const byId = (id) => document.getElementById(id);
const picture = byId('picture');
const keypad = byId('keypad');
const keypadToggle = byId('keypad-toggle');
const menuButton = byId('menu-button');
const menu = byId('menu');
const framed = window.top !== window;

// The whole picture in view: the largest whole number of device pixels per picture pixel
// that fits, so that pixels stay crisp; where that would leave the picture much smaller than
// the room (a phone's screen, a small laptop's), or not even one fits, as large as fits. A
// little room is kept for the focus ring, unless keeping it would cost a whole step or the
// room is a phone's width, where the ring is drawn inside the picture instead.
const RING = 5;
function scaleIn(width, height) {
  const ratio = window.devicePixelRatio || 1;
  const fitting = Math.max(0, Math.min(width / canvas.width, height / canvas.height));
  const whole = Math.floor(fitting * ratio + 1e-6) / ratio;
  return { whole, scale: whole > 0 && whole >= 0.9 * fitting ? whole : fitting };
}
function fit() {
  const room = picture.getBoundingClientRect();
  const full = scaleIn(room.width, room.height);
  const ringed = scaleIn(room.width - 2 * RING, room.height - 2 * RING);
  const edgeToEdge = room.width < 600 || (full.whole > ringed.whole && full.scale === full.whole);
  const { scale } = edgeToEdge ? full : ringed;
  picture.classList.toggle('edge-to-edge', edgeToEdge);
  canvas.style.width = canvas.width * scale + 'px';
  canvas.style.height = canvas.height * scale + 'px';
}

function openMenu(open) {
  menu.classList.toggle('open', open);
  menuButton.setAttribute('aria-expanded', String(open));
}

// The picture's room changes with the keypad; the observer of the room fits the picture.
function showKeypad(shown) {
  keypad.hidden = !shown;
  keypadToggle.setAttribute('aria-pressed', String(shown));
}

// The controls that only work with the program are taken away when it cannot load.
export function withoutProgram() {
  keypad.hidden = true;
  for (const id of ['keypad-toggle', 'save-picture']) byId(id).hidden = true;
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
  // viewport resizes the content for it); a pinch leaves it as it is, and magnifies. The first
  // fit comes from the observer, before the first paint, without a layout while loading.
  window.addEventListener('resize', fit);
  onResize(fit);
  new ResizeObserver(fit).observe(picture);
  // A language's own words change the controls' widths, and so the picture's room: it is fitted
  // to it at once, before the page is marked as speaking them, rather than a frame later.
  listen(fit);
  showKeypad(window.matchMedia('(pointer: coarse)').matches);

  const fullScreen = byId('full-screen');
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
}
