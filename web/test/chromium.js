// SPDX-License-Identifier: MIT
// Starts Debian's chromium headless for the tests and the benchmark, with a fresh profile.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.ASM68_CHROMIUM || '/usr/bin/chromium';

// Returns the browser and a function that removes its profile folder.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'asm68-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
  // The sandbox cannot start as root.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: args,
    userDataDir: profile });
  return { browser: browser, cleanup: () => fs.rmSync(profile, { recursive: true, force: true }) };
}

module.exports = { launch: launch };
