// The lesson's picture in the canvas: at the size the program tells at start, each frame's
// pixels drawn as they come, blank once the lesson leaves its graphics, and saved as a PNG of
// its own colours. Until the program tells its size the canvas keeps the one index.html gives
// it, so that the first layout already has the picture's shape.
import { indexedPng } from './picture_file.js';
import { pictureChanged } from './shown_picture.js';

export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
let image = null;
const resized = [];

// A call for when the picture's size changes.
export function onResize(listener) { resized.push(listener); }

export function setSize(width, height) {
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    for (const listener of resized) listener();
  }
  image = context.createImageData(width, height);
}

export function draw(rgba) {
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
  pictureChanged(image.data, canvas.width, canvas.height);
}

export function blank() {
  context.fillStyle = '#000';
  context.fillRect(0, 0, canvas.width, canvas.height);
  pictureChanged(context.getImageData(0, 0, canvas.width, canvas.height).data, canvas.width,
                 canvas.height);
}

// Save picture: the canvas as an indexed PNG, at the whole-number scale the screen shows it.
document.getElementById('save-picture').addEventListener('click', async () => {
  const { width, height } = canvas;
  const shown = canvas.getBoundingClientRect().width * (window.devicePixelRatio || 1) / width;
  const scale = Math.min(8, Math.max(1, Math.round(shown)));
  const rgba = context.getImageData(0, 0, width, height).data;
  const file = await indexedPng(rgba, width, height, scale);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = 'refraction.png';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
