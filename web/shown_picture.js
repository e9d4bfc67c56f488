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
// A level through linear light and back, as one colour over a whole device pixel comes out.
const SAME = LINEAR.map((level) => ENCODED[Math.round(level * STEPS)]);

// For each of `to` device pixels along a line of `from` picture pixels: the first picture
// pixel it covers and the share of its area each one it covers takes (at most `most`), in flat
// arrays, so that the filter's loops touch numbers only.
function coverage(from, to) {
  const per = from / to;
  const most = Math.ceil(per) + 1;
  const firsts = new Int32Array(to);
  const counts = new Int32Array(to);
  const shares = new Float64Array(to * most);
  for (let i = 0; i < to; ++i) {
    const start = i * per;
    firsts[i] = Math.floor(start);
    for (let p = firsts[i]; p < start + per && p < from; ++p) {
      shares[i * most + counts[i]++] = (Math.min(start + per, p + 1) - Math.max(start, p)) / per;
    }
  }
  return { firsts, counts, shares, most };
}

let source = null;  // the picture's RGBA bytes, as last drawn
let width = 0;
let height = 0;
let across = null;
let down = null;
let pending = false;
let filtered = false;  // whether the shown picture is the last one drawn, at its size

// Each device pixel from the picture pixels it covers: where they are all one colour (most of
// the picture, away from its lines and letters) that colour, else their mean weighted by area.
// Once for each picture drawn (the layout fits the picture again more often than the lesson
// draws); mostly run before the engine has optimized it, so that the work per pixel is kept
// small.
function filter() {
  pending = false;
  if (shown.hidden || !source || filtered) return;
  filtered = true;
  const columns = shown.width;
  const rows = shown.height;
  if (!across) [across, down] = [coverage(width, columns), coverage(height, rows)];
  const colours = new Uint32Array(source.buffer, source.byteOffset, width * height);
  const image = context.createImageData(columns, rows);
  const bytes = image.data;
  const pixels = new Uint32Array(bytes.buffer);
  const { firsts: lefts, counts: wides, shares: acrossShares, most: acrossMost } = across;
  const { firsts: tops, counts: talls, shares: downShares, most: downMost } = down;
  let known = -1;
  let shownAs = 0;
  for (let y = 0, to = 0; y < rows; ++y) {
    const top = tops[y] * width;
    const tall = talls[y];
    for (let x = 0; x < columns; ++x, ++to) {
      const left = top + lefts[x];
      const wide = wides[x];
      const colour = colours[left];
      let one = true;
      for (let j = 0, at = left; j < tall && one; ++j, at += width) {
        for (let i = 0; i < wide; ++i) one &&= colours[at + i] === colour;
      }
      if (one) {
        if (colour !== known) {
          known = colour;
          // Bytes in memory order: red first (every browser's typed arrays are little-endian).
          shownAs = (0xff000000 | SAME[colour >>> 16 & 255] << 16 | SAME[colour >>> 8 & 255] << 8 | SAME[colour & 255]) >>> 0;
        }
        pixels[to] = shownAs;
        continue;
      }
      let red = 0;
      let green = 0;
      let blue = 0;
      for (let j = 0; j < tall; ++j) {
        for (let i = 0, at = (left + j * width) * 4; i < wide; ++i, at += 4) {
          const share = downShares[y * downMost + j] * acrossShares[x * acrossMost + i];
          red += share * LINEAR[source[at]];
          green += share * LINEAR[source[at + 1]];
          blue += share * LINEAR[source[at + 2]];
        }
      }
      const encoded = (level) => ENCODED[Math.round(Math.min(1, level) * STEPS)];
      pixels[to] = (0xff000000 | encoded(blue) << 16 | encoded(green) << 8 | encoded(red)) >>> 0;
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
  filtered = false;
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
    filtered = false;
  }
  filter();
}
