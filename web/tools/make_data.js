// SPDX-License-Identifier: MIT
// Writes the page's data.js: the syntax grammar of the VS Code extension and the example
// programs (name, processor from the first line, bytes as one character each).
// make_data.js OUTPUT GRAMMAR EXAMPLE...
'use strict';
const fs = require('fs');
const path = require('path');

const [output, grammarFile, ...examples] = process.argv.slice(2);
const grammar = JSON.parse(fs.readFileSync(grammarFile, 'utf8'));
const programs = examples.sort().map((file) => {
  const text = fs.readFileSync(file).toString('latin1');
  const first = text.split('\n', 1)[0];
  return { name: path.basename(file), cpu: /halde/.test(first) ? 6800 : 6801, text: text };
});
fs.writeFileSync(output, '// SPDX-License-Identifier: MIT\n// Made by make_data.js at build time: do not edit.\n' +
  'var ASM68_GRAMMAR = ' + JSON.stringify({ patterns: grammar.patterns, repository: grammar.repository }) + ';\n' +
  'var ASM68_EXAMPLES = ' + JSON.stringify(programs) + ';\n');
