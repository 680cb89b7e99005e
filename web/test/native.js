// SPDX-License-Identifier: MIT
// Runs the native vorik or halde on a source in a scratch folder, for the playground's tests.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

// Runs BIN_DIR/program as "program prog OPTIONS" on source (bytes); returns the exit status,
// the console and the object file and listing (empty when not written), all as Buffers.
function runNative(binDir, program, source, options) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'asm68-web-'));
  try {
    fs.writeFileSync(path.join(dir, 'prog.asm'), source);
    let console, status = 0;
    try {
      console = execFileSync(path.join(path.resolve(binDir), program),
        ['prog', ...options.split(' ').filter(Boolean)], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (failed) {
      if (failed.status === null || failed.stdout === null) throw failed;
      console = failed.stdout;
      status = failed.status;
    }
    const read = (name) => fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name)) : Buffer.alloc(0);
    return { status: status, console: console, object: read('prog.s19'), listing: read('prog.lst') };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The free-memory figure of the totals line, masked: the browser has none to report.
const maskFree = (text) => text.replace(/\t\d+ bytes free/g, '\tN bytes free');

module.exports = { runNative: runNative, maskFree: maskFree };
