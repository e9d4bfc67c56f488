// The lesson's end, shown in words: the lesson leaves its graphics (the picture goes black, as
// the native program's does) and the page says over it that the lesson has ended, with Start
// again; the keypad goes. The last picture the lesson drew is kept, for print, with the rays'
// words under it. Start again keeps the results.
import { keepForRestart } from './results.js';
import { canvas } from './screen.js';
import { listen, words } from './words.js';

const byId = (id) => document.getElementById(id);
let lastPicture = null;

// Before the picture goes black: what it showed, as an image that prints in its place.
export function keepLastPicture() {
  if (!lastPicture) {
    lastPicture = document.createElement('img');
    lastPicture.id = 'last-picture';
    lastPicture.alt = '';
    byId('picture').append(lastPicture);
  }
  lastPicture.src = canvas.toDataURL('image/png');
  document.body.classList.add('picture-kept');
}

export function showEnded() {
  const restart = byId('restart');
  const said = document.createElement('p');
  const box = document.createElement('div');
  box.id = 'ended';
  box.append(said, restart);
  byId('picture').append(box);
  const say = () => { said.textContent = words().ended; };
  say();
  listen(say);
  restart.hidden = false;
  restart.focus();
}

byId('restart').addEventListener('click', () => {
  keepForRestart();
  window.location.reload();
});
