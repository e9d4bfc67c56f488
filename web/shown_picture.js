// The picture as the screen shows it where a picture pixel is no whole number of device pixels:
// a second canvas, over the lesson's own, one canvas pixel to a device pixel, each the mean of
// the picture's pixels it covers, weighted by the area it covers of each and taken in linear
// light (so that a white line one picture pixel wide keeps its brightness, spread over the
// device pixels it crosses, rather than darkening). Shrunk this way no row or column of a digit
// is lost; enlarged by less than two, each picture pixel is one colour inside and blended only
// along its edges, so that strokes keep one width. At a whole number the lesson's own canvas
// shows, its pixels square, and this one is hidden.
const shown = document.getElementById('shown');
const context = shown.getContext('2d');

// sRGB to linear light, and back from 4096 linear steps.
const LINEAR = Float32Array.from({ length: 256 }, (_, level) => {
  const c = level / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
});
const STEPS = 4096;
const ENCODED = Uint8Array.from({ length: STEPS + 1 }, (_, step) => {
  const l = step / STEPS;
  return 255 * (l <= 0.0031308 ? l * 12.92 : 1.055 * l ** (1 / 2.4) - 0.055) + 0.5;
});

// For each of `to` device pixels along a line of `from` picture pixels: the first picture
// pixel it covers and the share of its area each one it covers takes.
function coverage(from, to) {
  const per = from / to;
  return Array.from({ length: to }, (_, i) => {
    const start = i * per;
    const shares = [];
    for (let p = Math.floor(start); p < start + per && p < from; ++p) {
      shares.push((Math.min(start + per, p + 1) - Math.max(start, p)) / per);
    }
    return [Math.floor(start), shares];
  });
}

let source = null;  // the picture's RGBA bytes, as last drawn
let width = 0;
let height = 0;
let across = null;
let down = null;
let pending = false;

// Across each picture row first, in linear light, then down, and back to sRGB.
function filter() {
  pending = false;
  if (shown.hidden || !source) return;
  const columns = shown.width;
  const rows = shown.height;
  if (!across) [across, down] = [coverage(width, columns), coverage(height, rows)];
  const wide = new Float32Array(height * columns * 3);
  for (let y = 0, to = 0; y < height; ++y) {
    for (const [first, shares] of across) {
      for (let c = 0; c < 3; ++c, ++to) {
        let at = (y * width + first) * 4 + c;
        for (const share of shares) {
          wide[to] += share * LINEAR[source[at]];
          at += 4;
        }
      }
    }
  }
  const image = context.createImageData(columns, rows);
  const out = image.data;
  down.forEach(([first, shares], y) => {
    for (let x = 0; x < columns * 3; ++x) {
      let sum = 0;
      shares.forEach((share, k) => { sum += share * wide[(first + k) * columns * 3 + x]; });
      out[y * columns * 4 + x + Math.floor(x / 3)] = ENCODED[Math.round(Math.min(1, sum) * STEPS)];
    }
    for (let x = 0; x < columns; ++x) out[(y * columns + x) * 4 + 3] = 255;
  });
  context.putImageData(image, 0, 0);
}

// Filtered once a frame at most: the lesson may draw many pictures between two of the screen's.
function later() {
  if (pending || shown.hidden) return;
  pending = true;
  requestAnimationFrame(filter);
}

// The picture has changed: its RGBA bytes (kept, not copied) and size.
export function pictureChanged(rgba, pictureWidth, pictureHeight) {
  if (pictureWidth !== width || pictureHeight !== height) {
    width = pictureWidth;
    height = pictureHeight;
    across = null;
  }
  source = rgba;
  later();
}

// Shows the picture at `columns` x `rows` device pixels, filtered, or (null) not at all.
export function showFiltered(columns, rows) {
  if (columns === null) {
    shown.hidden = true;
    return;
  }
  shown.hidden = false;
  if (shown.width !== columns || shown.height !== rows) {
    shown.width = columns;
    shown.height = rows;
    across = null;
  }
  filter();
}
