// SPDX-License-Identifier: MIT
// The WebAssembly module assembles like the native vorik and halde: the object file, the
// listing and the console of each source with several option sets, byte for byte (the
// free-memory figure of the console aside: the browser has none to report).
// same_as_native.js MODULE.js BIN_DIR SOURCE...
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Asm68 } = require(path.join(__dirname, '..', 'asm68_api.js'));

const [modulePath, binArg, ...sources] = process.argv.slice(2);
const binDir = path.resolve(binArg);
const createAsm68 = require(path.resolve(modulePath));
const optionSets = ['', '-s', '-t -s', '-c', '-o -s', '-l'];
const programs = [{ cpu: 6801, name: 'vorik' }, { cpu: 6800, name: 'halde' }];

// The free-memory figure of the totals line, masked.
const maskFree = (text) => text.replace(/\t\d+ bytes free/g, '\tN bytes free');

// Runs the native program in a scratch folder as "PROGRAM prog OPTIONS".
function runNative(program, source, options) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'asm68-web-'));
  try {
    fs.writeFileSync(path.join(dir, 'prog.asm'), source);
    let console = '', status = 0;
    try {
      console = execFileSync(path.join(binDir, program), ['prog', ...options.split(' ').filter(Boolean)],
        { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (failed) {
      console = failed.stdout;
      status = failed.status;
    }
    const read = (name) => fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : Buffer.alloc(0);
    return { status: status, console: console, object: read('prog.s19'), listing: read('prog.lst') };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

createAsm68().then((module) => {
  const asm = new Asm68(module);
  let failures = 0, runs = 0;
  for (const file of sources) {
    const source = fs.readFileSync(file);
    for (const program of programs) {
      for (const options of optionSets) {
        const native = runNative(program.name, source, options);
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
