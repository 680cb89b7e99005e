// SPDX-License-Identifier: MIT
// The WebAssembly module assembles like the native vorik and halde: the object file, the
// listing and the console of each source with several option sets, byte for byte (the
// free-memory figure of the console aside: the browser has none to report).
// same_as_native.js MODULE.js BIN_DIR SOURCE...
'use strict';
const fs = require('fs');
const path = require('path');
const { Asm68 } = require(path.join(__dirname, '..', 'asm68_api.js'));
const { runNative, maskFree } = require(path.join(__dirname, 'native.js'));

const [modulePath, binDir, ...sources] = process.argv.slice(2);
const createAsm68 = require(path.resolve(modulePath));
const optionSets = ['', '-s', '-t -s', '-c', '-o -s', '-l'];
const programs = [{ cpu: 6801, name: 'vorik' }, { cpu: 6800, name: 'halde' }];

createAsm68().then((module) => {
  const asm = new Asm68(module);
  let failures = 0, runs = 0;
  const cases = [];
  for (const file of sources) {
    const source = fs.readFileSync(file);
    for (const program of programs) {
      for (const options of optionSets) {
        const native = runNative(binDir, program.name, source, options);
        cases.push({ file: file, source: source, program: program, options: options, native: native });
      }
    }
  }
  // Each case as the tests give bytes, then all again as the page gives its text (one
  // character per byte, written straight into the module) and reads the outputs.
  const asBytes = (c) => asm.assemble(c.program.cpu, 'prog', c.options, c.source);
  const asText = (c) => {
    const run = asm.assembleText(c.program.cpu, 'prog', c.options, c.source.toString('latin1'));
    const latin1 = (text) => Buffer.from(text, 'latin1');
    return { status: run.status, object: latin1(run.object), listing: latin1(run.listing), console: latin1(run.console) };
  };
  for (const [way, assemble] of [['', asBytes], [' (as text)', asText]]) {
    for (const c of cases) {
      const web = assemble(c), native = c.native;
      runs++;
      const differs = [];
      if (web.status !== native.status) differs.push(`status ${web.status} != ${native.status}`);
      if (!Buffer.from(web.object).equals(native.object)) differs.push('object file');
      if (!Buffer.from(web.listing).equals(native.listing)) differs.push('listing');
      if (maskFree(Buffer.from(web.console).toString('latin1')) !== maskFree(native.console.toString('latin1'))) {
        differs.push('console');
      }
      if (differs.length) {
        failures++;
        console.log(`FAIL ${path.relative(process.cwd(), c.file)} ${c.program.name} ${c.options || '(no options)'}${way}: ${differs.join(', ')}`);
      }
    }
  }
  console.log(`${runs - failures} of ${runs} runs alike`);
  process.exit(failures ? 1 : 0);
});
