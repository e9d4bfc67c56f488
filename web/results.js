// The teacher's results beside the lesson: a "Results" button beside the page's menu opens a
// panel over the picture with a table of every angle drawn, a plot of sin i against sin r with
// each pair of media's line of Snell's law, the table as a CSV file, and a button that clears
// them (starting the lesson again keeps them). The panel is closed at
// first, so that students measure on the picture before they read the answers; ?results=off
// leaves the button out. The rows come from the program (addResult), their numbers written as
// the language writes them and their CSV row as the headless program's --csv writes it; the
// CSV's header comes from the program too (resultsHeader).
import { language, lessonName, listen, words, wordsLanguage } from './words.js';

let csvHeader = '';
const rows = [];
let panel = null;
export function resultsHeader(text) { csvHeader = text; }
export function addResult(row) {
  rows.push(row);
  if (panel && !panel.hidden) show();
}

// The page's words, by their catalogue keys: English until the language's own have come.
const word = (key) => words()[key];
const SVG = 'http://www.w3.org/2000/svg';

// The plot's own numbers: its scale and the slopes of its lines.
function decimal(value, places) {
  return value.toFixed(places).replace('.', word('decimal_separator'));
}

function element(name, attributes = {}, ...children) {
  const made = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  made.append(...children);
  return made;
}
function svgElement(name, attributes = {}, ...children) {
  const made = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  made.append(...children);
  return made;
}

// The pairs of media in the order first drawn. Each pair's points and line are told apart by
// the marker's shape, whether it is filled and the line's dashes, not by colour alone, so that
// they stay apart in grey and in print: 8 shapes, filled or hollow, solid or dashed make 32.
const COLOURS = ['#0057b8', '#b03a2e', '#1e7b45', '#7d3c98', '#9a6400', '#0e6b7a', '#333333',
                 '#a0306e'];
const SHAPES = [
  'M0,-4.5A4.5,4.5 0 1 1 0,4.5A4.5,4.5 0 1 1 0,-4.5Z',   // circle
  'M-4,-4H4V4H-4Z',                                       // square
  'M0,-5L4.6,3.5H-4.6Z',                                  // triangle up
  'M0,-5.2L5.2,0L0,5.2L-5.2,0Z',                          // diamond
  'M0,5L4.6,-3.5H-4.6Z',                                  // triangle down
  'M-1.6,-5H1.6V-1.6H5V1.6H1.6V5H-1.6V1.6H-5V-1.6H-1.6Z', // plus
  'M0,-5.3L1.6,-1.8L5.3,-1.6L2.5,1L3.3,4.8L0,2.8L-3.3,4.8L-2.5,1L-5.3,-1.6L-1.6,-1.8Z', // star
  'M-2.3,-4.5H2.3L5,0L2.3,4.5H-2.3L-5,0Z',                // hexagon
];
function styleOf(p) {
  return {
    colour: COLOURS[p % COLOURS.length], shape: SHAPES[p % SHAPES.length],
    hollow: Math.floor(p / SHAPES.length) % 2 === 1,
    dashes: Math.floor(p / (2 * SHAPES.length)) % 2 === 1 ? '6 3' : null,
  };
}
function pairsOf(drawn) {
  const pairs = [];
  for (const row of drawn) {
    if (!pairs.some((p) => p.first === row.first && p.second === row.second)) {
      pairs.push({ first: row.first, second: row.second, row });
    }
  }
  return pairs;
}
const pairName = (row) => `${row.first} → ${row.second}`;
// The ratio of the sines, which is the gradient of the plot: "—" at normal incidence, where both
// sines are 0.
function ratioText(row) {
  return row.sinRefraction > 0 ? decimal(row.sinIncidence / row.sinRefraction, 3) : '—';
}
// Each sine's name kept whole on a line, so that a narrow column breaks the heading at the bar.
const ratioHeading = () => [word('results.sin_i'), word('results.sin_r')]
  .map((sine) => sine.replace(/ /g, '\u00a0')).join(' / ');

// Where the table is wider than the panel (a phone's width, a long language) its rows become
// cards, each cell under a label of its column's heading; the label is only shown, as the
// column's header already names the cell for a screen reader.
function cell(name, heading, text) {
  return element(name, {}, element('span', { class: 'cell-label', 'aria-hidden': 'true' }, heading),
                 element('span', { class: 'cell-value' }, text));
}
// The critical-angle lesson's rows say where the light was totally reflected (no angle of
// refraction) and the pair's critical angle ("—" between equal media).
const critical = lessonName === 'critical';
function table(drawn) {
  const headings = ['results.media', 'results.incidence', 'results.refraction', 'results.sin_i',
                    'results.sin_r'].map(word).concat(ratioHeading(),
                    critical ? [word('results.critical_angle')] : []);
  const head = element('tr', {}, ...headings.map((text) => element('th', { scope: 'col' }, text)));
  const body = drawn.map((row) => element('tr', {},
    element('th', { scope: 'row' }, pairName(row)),
    cell('td', headings[1], row.texts.incidence + '°'),
    cell('td', headings[2], row.reflected ? word('results.total_reflection') : row.texts.refraction + '°'),
    cell('td', headings[3], row.texts.sinI),
    cell('td', headings[4], row.reflected ? '—' : row.texts.sinR),
    cell('td', headings[5], ratioText(row)),
    ...(critical ? [cell('td', headings[6], row.critical ? row.critical + '°' : '—')] : [])));
  return element('table', { id: 'results-table' },
    element('caption', {}, word('results.caption')),
    element('thead', {}, head), element('tbody', {}, ...body));
}

// sin i up against sin r across, as schools plot them, from 0 to 1 on both axes: a point per
// angle, and for each pair of media the line through the origin whose gradient is the pair's
// index n, the second index over the first. The legend is drawn in the picture, so that it
// prints and is saved with it.
const LEGEND_ROW = 18;
function plot(drawn) {
  const pairs = pairsOf(drawn);
  const WIDTH = 320, LEFT = 52, TOP = 14, RIGHT = 14, BOTTOM = 46, AXES = 300;
  const width = WIDTH - LEFT - RIGHT, height = AXES - TOP - BOTTOM;
  const tall = AXES + pairs.length * LEGEND_ROW + 8;
  const x = (sinR) => LEFT + sinR * width;
  const y = (sinI) => TOP + (1 - sinI) * height;
  const titleId = 'results-plot-title';
  const svg = svgElement('svg', {
    id: 'results-plot', viewBox: `0 0 ${WIDTH} ${tall}`, role: 'img', 'aria-labelledby': titleId,
  }, svgElement('title', { id: titleId }, word('results.plot')));

  const axes = svgElement('g', { class: 'axes' });
  for (let tick = 0; tick <= 5; ++tick) {
    const value = tick / 5;
    const label = decimal(value, 1);
    axes.append(
      svgElement('line', { class: 'grid', x1: x(value), y1: y(0), x2: x(value), y2: y(1) }),
      svgElement('line', { class: 'grid', x1: x(0), y1: y(value), x2: x(1), y2: y(value) }),
      svgElement('text', { x: x(value), y: y(0) + 16, 'text-anchor': 'middle' }, label),
      svgElement('text', { x: x(0) - 6, y: y(value) + 4, 'text-anchor': 'end' }, label));
  }
  axes.append(
    svgElement('line', { class: 'axis', x1: x(0), y1: y(0), x2: x(1), y2: y(0) }),
    svgElement('line', { class: 'axis', x1: x(0), y1: y(0), x2: x(0), y2: y(1) }),
    svgElement('text', { class: 'label', x: x(0.5), y: AXES - 8, 'text-anchor': 'middle' },
      word('results.sin_r')),
    svgElement('text', {
      class: 'label', x: 14, y: y(0.5), 'text-anchor': 'middle',
      transform: `rotate(-90 14 ${y(0.5)})`,
    }, word('results.sin_i')));
  svg.append(axes);

  const marker = (style, at, ...children) => svgElement('path', {
    class: 'point', d: style.shape, transform: `translate(${at[0]} ${at[1]})`,
    fill: style.hollow ? '#fff' : style.colour, stroke: style.colour,
    'stroke-width': style.hollow ? 1.6 : 0.8,
  }, ...children);
  const legend = svgElement('g', { class: 'legend' });
  pairs.forEach((pair, p) => {
    const style = styleOf(p);
    const n = pair.row.indexRatio;
    const name = `${pairName(pair.row)}: n = ${decimal(n, 3)}`;
    // Up to sin i = 1, or to sin r = 1 for a pair whose block is the less dense.
    const end = n >= 1 ? [1 / n, 1] : [1, n];
    svg.append(svgElement('line', {
      class: 'law', stroke: style.colour, 'stroke-dasharray': style.dashes || 'none',
      x1: x(0), y1: y(0), x2: x(end[0]), y2: y(end[1]), 'data-gradient': n,
    }, svgElement('title', {}, name)));
    const row = AXES + 4 + p * LEGEND_ROW + LEGEND_ROW / 2;
    legend.append(
      svgElement('line', {
        class: 'law', stroke: style.colour, 'stroke-dasharray': style.dashes || 'none',
        x1: 8, y1: row, x2: 36, y2: row,
      }),
      marker(style, [22, row]),
      svgElement('text', { x: 44, y: row + 4 }, name));
  });
  // A totally reflected angle has no sin r: no point, and nothing for the line to pass by.
  for (const row of drawn.filter((drawnRow) => !drawnRow.reflected)) {
    const p = pairs.findIndex((pair) => pair.first === row.first && pair.second === row.second);
    svg.append(marker(styleOf(p), [x(row.sinRefraction), y(row.sinIncidence)],
      svgElement('title', {}, `${pairName(row)}: ` +
        `${word('results.sin_i')} = ${row.texts.sinI}, ${word('results.sin_r')} = ${row.texts.sinR}`)));
  }
  svg.append(legend);
  return element('figure', {}, element('figcaption', {}, word('results.plot')), svg);
}

// A legend's line longer than the picture's width (long names in a long language) is drawn
// narrower to fit, once the picture is shown and its text can be measured.
function fitLegend(svg) {
  const room = Number(svg.viewBox.baseVal.width) - 44 - 4;
  for (const text of svg.querySelectorAll('.legend text')) {
    if (text.getComputedTextLength() > room) {
      text.setAttribute('textLength', room);
      text.setAttribute('lengthAdjust', 'spacingAndGlyphs');
    }
  }
}

// Rows as cards only where the table does not fit the panel's width.
function fitTable() {
  const wrapper = panel && panel.querySelector('.results-table');
  if (!wrapper) return;
  wrapper.classList.remove('cards');
  const table = wrapper.querySelector('table');
  if (table.getBoundingClientRect().width > wrapper.clientWidth + 0.5) {
    wrapper.classList.add('cards');
  }
}

function downloadCsv() {
  const text = [csvHeader, ...rows.map((row) => row.csv)].join('\r\n') + '\r\n';
  const address = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8' }));
  const link = element('a', { href: address, download: `${lessonName}-results.csv` });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 0);
}

function show() {
  const heading = element('h2', { id: 'results-heading' }, word('results.button'));
  if (!rows.length) {
    panel.replaceChildren(heading, element('p', {}, word('results.none')));
    return;
  }
  const download = element('button', { type: 'button', id: 'results-csv' },
    word('results.download_csv'));
  download.addEventListener('click', downloadCsv);
  const clear = element('button', { type: 'button', id: 'results-clear' }, word('results.clear'));
  clear.addEventListener('click', () => {
    if (!window.confirm(word('results.confirm_clear'))) return;
    rows.length = 0;
    show();
    panel.focus({ preventScroll: true });
  });
  const figure = plot(rows);
  panel.replaceChildren(element('div', { class: 'results-top' }, heading, download, clear),
    element('div', { class: 'results-body' },
      element('div', { class: 'results-table' }, table(rows)), figure));
  fitLegend(figure.querySelector('svg'));
  fitTable();
}

// Start again keeps the results: they wait in the tab's session storage for the page that
// starts next, in the same language (their names and numbers are written in it) and lesson, and are
// taken from there once.
const KEPT = 'refraction-results';
export function keepForRestart() {
  if (!panel || !rows.length) return;
  try {
    window.sessionStorage.setItem(KEPT, JSON.stringify({ language, lesson: lessonName, rows }));
  } catch {}
}
function takeKept() {
  try {
    const kept = JSON.parse(window.sessionStorage.getItem(KEPT));
    window.sessionStorage.removeItem(KEPT);
    if (kept && kept.language === language && kept.lesson === lessonName && Array.isArray(kept.rows)) {
      rows.push(...kept.rows);
    }
  } catch {}
}

// The button and the closed panel, unless the address leaves them out.
export function offerResults() {
  if (new URLSearchParams(window.location.search).get('results') === 'off') return;
  takeKept();
  const toggle = element('button', {
    id: 'results-toggle', type: 'button', 'aria-expanded': 'false', 'aria-controls': 'results',
  }, word('results.button'));
  panel = element('section', {
    id: 'results', 'aria-labelledby': 'results-heading', lang: wordsLanguage(),
    tabindex: '-1',
  });
  panel.hidden = true;
  listen(() => {
    toggle.textContent = word('results.button');
    panel.lang = wordsLanguage();
    if (!panel.hidden) show();
  });

  const picture = document.getElementById('picture');
  picture.append(panel);
  new ResizeObserver(() => { if (!panel.hidden) fitTable(); }).observe(panel);
  // Beside the menu of the page's controls, in view where that menu folds away.
  document.getElementById('toolbar').append(toggle);

  function open(opened) {
    panel.hidden = !opened;
    toggle.setAttribute('aria-expanded', String(opened));
    document.body.classList.toggle('results-open', opened);
    if (opened) {
      show();
      panel.focus({ preventScroll: true });
    }
  }
  toggle.addEventListener('click', () => open(panel.hidden));
  // Esc inside the panel closes it and goes back to the button; no key there reaches the lesson.
  panel.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) {
      event.stopPropagation();
      return;
    }
    if (event.key === 'Escape') {
      open(false);
      toggle.focus();
      event.preventDefault();
    }
    if (event.key !== 'Tab') event.stopPropagation();
  });
}
