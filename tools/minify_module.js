// Writes a module of the page as it is served: minified by terser (Debian's node-terser), its
// local names shortened and its comments left out, so that the page in every language stays
// light. The sources keep their names and comments. A module that terser cannot read fails
// the build, naming the file.
// Usage: node tools/minify_module.js IN.js OUT.js   (with NODE_PATH naming Debian's modules)
'use strict';

const fs = require('fs');
const { minify } = require('terser');

const [from, to] = process.argv.slice(2);
const options = {
  module: true,
  ecma: 2020,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
};
minify(fs.readFileSync(from, 'utf8'), options)
  .then((result) => fs.writeFileSync(to, result.code + '\n'))
  .catch((error) => {
    console.error(`${from}: ${error.message}`);
    process.exit(1);
  });
