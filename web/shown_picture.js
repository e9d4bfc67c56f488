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

// sRGB to linear light and back: a table of the 256 levels, and one of 4096 linear steps.
const LINEAR = new Float32Array(256);
for (let level = 0; level < 256; ++level) {
  const c = level / 255;
  LINEAR[level] = c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}
const STEPS = 4096;
const ENCODED = new Uint8Array(STEPS + 1);
for (let step = 0; step <= STEPS; ++step) {
  const l = step / STEPS;
  const c = l <= 0.0031308 ? l * 12.92 : 1.055 * l ** (1 / 2.4) - 0.055;
  ENCODED[step] = Math.round(c * 255);
}

// For each of `to` device pixels along a line of `from` picture pixels: the first picture
// pixel it covers and the share of its area each one covered takes.
function coverage(from, to) {
  const per = from / to;
  const first = new Int32Array(to);
  const shares = [];
  for (let i = 0; i < to; ++i) {
    const start = i * per;
    const end = start + per;
    first[i] = Math.floor(start);
    const row = [];
    for (let p = first[i]; p < end && p < from; ++p) {
      row.push((Math.min(end, p + 1) - Math.max(start, p)) / per);
    }
    shares.push(Float32Array.from(row));
  }
  return { first, shares };
}

let source = null;  // the picture's RGBA bytes, as last drawn
let width = 0;
let height = 0;
let across = null;
let down = null;
let pending = false;

function filter() {
  pending = false;
  if (shown.hidden || !source) return;
  const columns = shown.width;
  const rows = shown.height;
  if (!across) {
    across = coverage(width, columns);
    down = coverage(height, rows);
  }
  // Across first: each picture row in linear light, shrunk or stretched to the shown width.
  const wide = new Float32Array(height * columns * 3);
  for (let y = 0; y < height; ++y) {
    const line = y * width * 4;
    for (let x = 0; x < columns; ++x) {
      const share = across.shares[x];
      let at = line + across.first[x] * 4;
      let r = 0;
      let g = 0;
      let b = 0;
      for (let k = 0; k < share.length; ++k, at += 4) {
        r += share[k] * LINEAR[source[at]];
        g += share[k] * LINEAR[source[at + 1]];
        b += share[k] * LINEAR[source[at + 2]];
      }
      const to = (y * columns + x) * 3;
      wide[to] = r;
      wide[to + 1] = g;
      wide[to + 2] = b;
    }
  }
  // Then down, and back to sRGB.
  const image = context.createImageData(columns, rows);
  const out = image.data;
  for (let y = 0; y < rows; ++y) {
    const share = down.shares[y];
    const top = down.first[y];
    for (let x = 0; x < columns; ++x) {
      let r = 0;
      let g = 0;
      let b = 0;
      for (let k = 0; k < share.length; ++k) {
        const at = ((top + k) * columns + x) * 3;
        r += share[k] * wide[at];
        g += share[k] * wide[at + 1];
        b += share[k] * wide[at + 2];
      }
      const to = (y * columns + x) * 4;
      out[to] = ENCODED[Math.round(Math.min(1, r) * STEPS)];
      out[to + 1] = ENCODED[Math.round(Math.min(1, g) * STEPS)];
      out[to + 2] = ENCODED[Math.round(Math.min(1, b) * STEPS)];
      out[to + 3] = 255;
    }
  }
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
