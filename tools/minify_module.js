// Writes a module of the page as it is served: minified by terser (Debian's node-terser), its
// local names shortened and its comments left out, so that the page in every language stays
// light. The sources keep their names and comments. A module that terser cannot read fails
// the build, naming the file.
// --script: a plain script (the service worker, the page's start), not an ES module. A
// template's placeholders ({{name}}, {{js:name}}, filled in later by tools/make_page.py) pass
// through terser as names of globals, which it leaves as they are, and come back as written.
// Usage: node tools/minify_module.js IN.js OUT.js [--script]  (NODE_PATH naming Debian's modules)
'use strict';

const fs = require('fs');
const { minify } = require('terser');

const [from, to, ...flags] = process.argv.slice(2);
const script = flags.includes('--script');
const options = {
  module: !script,
  toplevel: true,
  ecma: 2020,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
};
const placeholders = [];
const source = fs.readFileSync(from, 'utf8').replace(/\{\{(js:)?[\w.]+\}\}/g, (placeholder) => {
  placeholders.push(placeholder);
  return `__placeholder${placeholders.length - 1}__`;
});
minify(source, options)
  .then((result) => {
    const code = result.code.replace(/__placeholder(\d+)__/g, (_, i) => placeholders[i]);
    const left = placeholders.filter((placeholder) => !code.includes(placeholder));
    if (left.length) throw new Error(`terser dropped ${left.join(' ')}`);
    fs.writeFileSync(to, code + '\n');
  })
  .catch((error) => {
    console.error(`${from}: ${error.message}`);
    process.exit(1);
  });
