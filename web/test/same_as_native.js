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
  for (const file of sources) {
    const source = fs.readFileSync(file);
    for (const program of programs) {
      for (const options of optionSets) {
        const native = runNative(binDir, program.name, source, options);
        const web = asm.assemble(program.cpu, 'prog', options, source);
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
          console.log(`FAIL ${path.relative(process.cwd(), file)} ${program.name} ${options || '(no options)'}: ${differs.join(', ')}`);
        }
      }
    }
  }
  console.log(`${runs - failures} of ${runs} runs alike`);
  process.exit(failures ? 1 : 0);
});
