// SPDX-License-Identifier: MIT
// Keystroke to listing in the playground, in headless chromium over the DevTools protocol: a
// generated source in the editor, then keys typed at its end one at a time; for each, the time
// from the key's event to the listing's new text and to the next frame. Prints the median and
// the worst of them, the time of the analysis that follows each listing, and the page's
// sizes. Run by bench/playground_run.
// With --profile FILE, chromium's sampling profiler runs while the keys are typed: the profile
// is written to FILE (it opens in the browser's DevTools) and the time is summed by script and
// by function.
// playground_bench.js PAGE_DIR SOURCE [KEYS] [--profile FILE]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');
const { launch } = require(path.join(__dirname, '..', 'web', 'test', 'chromium.js'));

const args = process.argv.slice(2);
const profileAt = args.indexOf('--profile');
const profileFile = profileAt >= 0 ? args.splice(profileAt, 2)[1] : null;
const [pageDir, sourceFile, keyCount] = args;
const keys = Number(keyCount || 20);

const median = (values) => (values.some(Number.isNaN) ? NaN
  : values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)]);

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
        // (NaN for a mark the page does not make: an older build's.)
        const mark = (name) => { const entry = performance.getEntriesByName(name).pop(); return entry ? entry.startTime - keyAt : NaN; };
        const change = mark('asm68-change'), run = mark('asm68-run'), ran = mark('asm68-ran');
        requestAnimationFrame(() => window.benchTimes.push([shown - keyAt, performance.now() - keyAt, change, run, ran]));
      }).observe(listing, { childList: true, characterData: true, subtree: true });
    });
    await new Promise((resolve) => setTimeout(resolve, 400));  // the editor drawn at the cursor
    let profiler = null;
    if (profileFile) {
      profiler = await page.createCDPSession();
      await profiler.send('Profiler.enable');
      await profiler.send('Profiler.setSamplingInterval', { interval: 100 });  // microseconds
      await profiler.send('Profiler.start');
    }
    for (let i = 0; i < keys; i++) {
      await page.keyboard.type(String.fromCharCode(97 + i % 26));
      await page.waitForFunction((n) => window.benchTimes.length >= n, {}, i + 1);
      await new Promise((resolve) => setTimeout(resolve, 400));  // a pause: the last keystroke
    }
    if (profiler) {
      const { profile } = await profiler.send('Profiler.stop');
      fs.writeFileSync(profileFile, JSON.stringify(profile));
      summarise(profile, pageDir);
    }
    // (A NaN comes back as null.)
    const times = (await page.evaluate(() => window.benchTimes)).map((t) => t.map((v) => (v === null ? NaN : v)));
    // The language server's turn after each listing: from its start to the diagnostics drawn.
    const analyses = await page.evaluate(() =>
      performance.getEntriesByName('asm68-analysis', 'measure').map((entry) => entry.duration));
    const typed = analyses.slice(-keys);
    const toText = times.map((t) => t[0]), toFrame = times.map((t) => t[1]);
    const toChange = times.map((t) => t[2]), toRun = times.map((t) => t[3]);
    const inRun = times.map((t) => t[4] - t[3]), afterRun = times.map((t) => t[0] - t[4]);
    const fixed = (ms) => (Number.isNaN(ms) ? '-' : ms.toFixed(1) + ' ms');
    console.log(`source: ${lines} lines; first assembly and analysis: ${fixed(loadMs)}`);
    console.log(`keystroke to listing text: median ${fixed(median(toText))}, worst ${fixed(Math.max(...toText))} (${keys} keys)`);
    console.log(`  of it: to the editor's change ${fixed(median(toChange))}, to the start of the run ${fixed(median(toRun))}, ` +
      `the run with its text in and out ${fixed(median(inRun))}, the outputs put in the page ${fixed(median(afterRun))} (medians)`);
    console.log(`keystroke to the frame that draws it: median ${fixed(median(toFrame))}, worst ${fixed(Math.max(...toFrame))}`);
    console.log(`analysis after the listing: median ${fixed(median(typed))}, worst ${fixed(Math.max(...typed))} (${typed.length} runs)`);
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

// Prints the profile's busy time by script and the functions that took the most of it (self
// time: each sample counts for the function it was taken in). The pauses between the keys are
// the profile's idle samples and are left out.
function summarise(profile, pageDir) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  for (let i = 0; i < profile.samples.length; i++) {
    const gap = (profile.timeDeltas[i + 1] || 0) / 1000;
    const id = profile.samples[i];
    self.set(id, (self.get(id) || 0) + gap);
  }
  const byScript = new Map(), byFunction = new Map();
  let busy = 0;
  for (const [id, ms] of self) {
    const frame = nodes.get(id).callFrame;
    if (frame.functionName === '(idle)') continue;
    busy += ms;
    // The module's WebAssembly has no file of its own (it is inside asm68.js).
    const script = frame.url.startsWith('wasm://') ? 'asm68.js (WebAssembly)'
      : frame.url ? path.basename(frame.url.split('?')[0]) : frame.functionName;
    const name = `${frame.functionName || '(anonymous)'} ${script}${frame.url ? ':' + (frame.lineNumber + 1) : ''}`;
    byScript.set(script, (byScript.get(script) || 0) + ms);
    byFunction.set(name, (byFunction.get(name) || 0) + ms);
  }
  const perKey = (ms) => (ms / keys).toFixed(2).padStart(7) + ' ms';
  console.log(`profile: ${(busy / keys).toFixed(1)} ms busy per key`);
  const top = (map, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count);
  for (const [script, ms] of top(byScript, 12)) console.log(`  ${perKey(ms)}  ${script}`);
  console.log('  the functions (self time per key):');
  for (const [name, ms] of top(byFunction, 25)) console.log(`  ${perKey(ms)}  ${name.slice(0, 110)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
