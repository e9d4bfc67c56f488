// Where the small menu of further controls opens on a short screen: above More and Results
// across the whole width, where it fits whole there, else beside them at the screen's full
// height; as wide as the room allows, so that its controls sit side by side on a phone on its
// side, and never over the two buttons. layout.js opens and closes it; this places it as it opens
// and while it is open.
const byId = (id) => document.getElementById(id);
const menu = byId('menu');
const menuButton = byId('menu-button');

function place() {
  menu.removeAttribute('style');
  if (!menu.classList.contains('open') || !menuButton.offsetWidth) return;
  const view = document.documentElement;
  const buttons = [menuButton, byId('results-toggle')].filter((button) => button &&
    button.offsetWidth).map((button) => button.getBoundingClientRect());
  const top = Math.min(...buttons.map((box) => box.top));
  const left = Math.min(...buttons.map((box) => box.left));
  Object.assign(menu.style, { left: '8px', right: '8px', width: 'auto',
                              bottom: `${view.clientHeight - top + 8}px`, maxHeight: `${top - 16}px` });
  if (menu.scrollHeight > menu.clientHeight && left > 200) {
    Object.assign(menu.style, { bottom: '8px', left: 'auto', right: `${view.clientWidth - left + 8}px`,
                                width: `${Math.min(560, left - 16)}px`, maxHeight: 'calc(100% - 16px)' });
  }
}

export function placeMenu() {
  // After layout.js's own click, which opens or closes it.
  menuButton.addEventListener('click', place);
  window.addEventListener('resize', place);
}
