// SPDX-License-Identifier: MIT
// Keystroke to listing in the playground, in headless chromium over the DevTools protocol: a
// generated source in the editor, then keys typed at its end one at a time; for each, the time
// from the key's event to the listing's new text and to the next frame. Prints the median and
// the worst of them, the time of the analysis that follows each listing, and the page's
// sizes. Run by bench/playground_run.
// playground_bench.js PAGE_DIR SOURCE [KEYS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');
const { launch } = require(path.join(__dirname, '..', 'web', 'test', 'chromium.js'));

const [pageDir, sourceFile, keyCount] = process.argv.slice(2);
const keys = Number(keyCount || 20);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const { browser, cleanup } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 900 });
    await page.goto(pathToFileURL(path.join(path.resolve(pageDir), 'index.html')).href);
    await page.waitForSelector('body[data-ready="true"]');
    // Keys are typed into a comment line before the last line: each one changes one listing line.
    const whole = fs.readFileSync(sourceFile).toString('latin1');
    const endAt = whole.lastIndexOf('\n', whole.length - 2) + 1;
    const text = whole.slice(0, endAt) + '* typed here: \n' + whole.slice(endAt);
    const lines = text.split('\n').length - 1;
    const loadMs = await page.evaluate((value) => {
      const start = performance.now();
      window.playground.load(value, 6801);
      window.playground.flush();  // the analysis too, so that no key waits behind it
      return performance.now() - start;
    }, text);
    await page.evaluate(() => {
      const editor = window.playground.editor;
      const at = window.playground.text().indexOf('* typed here: ') + '* typed here: '.length;
      const line = window.playground.text().slice(0, at).split('\n').length - 1;
      editor.goTo(line, '* typed here: '.length);
      window.benchTimes = [];
      const listing = document.getElementById('listing');
      let keyAt = 0;
      document.getElementById('editor').addEventListener('keydown', (event) => { keyAt = event.timeStamp; }, true);
      new MutationObserver(() => {
        const shown = performance.now();
        const mark = (name) => performance.getEntriesByName(name).pop().startTime - keyAt;
        const change = mark('asm68-change'), run = mark('asm68-run');
        requestAnimationFrame(() => window.benchTimes.push([shown - keyAt, performance.now() - keyAt, change, run]));
      }).observe(listing, { childList: true, characterData: true, subtree: true });
    });
    await new Promise((resolve) => setTimeout(resolve, 400));  // the editor drawn at the cursor
    for (let i = 0; i < keys; i++) {
      await page.keyboard.type(String.fromCharCode(97 + i % 26));
      await page.waitForFunction((n) => window.benchTimes.length >= n, {}, i + 1);
      await new Promise((resolve) => setTimeout(resolve, 400));  // a pause: the last keystroke
    }
    const times = await page.evaluate(() => window.benchTimes);
    // The language server's turn after each listing: from its start to the diagnostics drawn.
    const analyses = await page.evaluate(() =>
      performance.getEntriesByName('asm68-analysis', 'measure').map((entry) => entry.duration));
    const typed = analyses.slice(-keys);
    const toText = times.map((t) => t[0]), toFrame = times.map((t) => t[1]);
    const toChange = times.map((t) => t[2]), toRun = times.map((t) => t[3]);
    const fixed = (ms) => ms.toFixed(1) + ' ms';
    console.log(`source: ${lines} lines; first assembly and analysis: ${fixed(loadMs)}`);
    console.log(`keystroke to listing text: median ${fixed(median(toText))}, worst ${fixed(Math.max(...toText))} (${keys} keys)`);
    console.log(`keystroke to the frame that draws it: median ${fixed(median(toFrame))}, worst ${fixed(Math.max(...toFrame))}`);
    console.log(`analysis after the listing: median ${fixed(median(typed))}, worst ${fixed(Math.max(...typed))} (${typed.length} runs)`);
    console.log(`  of which to the editor's change ${fixed(median(toChange))}, to the start of the run ${fixed(median(toRun))} (medians)`);
  } finally {
    await browser.close();
    cleanup();
  }
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(pageDir).sort()) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`  ${name.padEnd(16)} ${String(bytes.length).padStart(8)} bytes, ${String(gz).padStart(7)} gzip -9`);
  }
  console.log(`page: ${raw} bytes, ${packed} compressed`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
