// SPDX-License-Identifier: MIT
// The playground in Debian's headless chromium, opened as a file: the listing and S-records of
// every source against the native programs (both processors), a typed program, a diagnostic
// and a warning under their lines, the hover, the link's round trip and the downloads; no
// request leaves the page's folder. Leaves a screenshot of the page.
// browser.js PAGE_DIR BIN_DIR SCREENSHOT SOURCE...
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { runNative } = require(path.join(__dirname, 'native.js'));
const { launch } = require(path.join(__dirname, 'chromium.js'));

const [pageDir, binDir, screenshot, ...sources] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.join(path.resolve(pageDir), 'index.html')).href;
const latin1 = (text) => Buffer.from(text, 'latin1');

// Opens the page (with fragment) and waits for the engine; every request is recorded.
async function open(browser, fragment, requests, offline) {
  const page = await browser.newPage();
  if (offline) await page.setOfflineMode(true);
  page.on('request', (request) => requests.push(request.url()));
  await page.setViewport({ width: 1400, height: 900 });
  await page.goto(pageUrl + (fragment || ''));
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
}

// Puts text (one character per byte) into the editor and assembles it at once.
async function setSource(page, text, cpu) {
  await page.evaluate((value, processor) => {
    window.playground.load(value, processor);
    window.playground.flush();  // the analysis and the downloads too
  }, text, cpu);
}

const outputs = (page) => page.evaluate(() => ({
  listing: document.getElementById('listing').textContent,
  srec: document.getElementById('srec').textContent,
  console: document.getElementById('console').textContent,
}));

async function main() {
  const { browser, cleanup } = await launch();
  const requests = [];
  try {
    const page = await open(browser, '', requests);

    // The page opens on an example of vorik's, and the menus say so.
    const opening = await page.evaluate(() => ({ example: document.getElementById('example').value,
      cpu: document.getElementById('cpu').value, text: window.playground.text() }));
    assert.notStrictEqual(opening.example, '', 'the example menu names the example shown');
    assert.strictEqual(opening.cpu, '6801', 'the page opens on vorik');
    assert.strictEqual(opening.text, fs.readFileSync(path.join(__dirname, '..', '..', 'examples', opening.example), 'latin1'),
      'the example shown is the one the menu names');

    // The panes fill the window's height, side by side; below 700 px they stack.
    const boxes = () => page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      return { editor: box('#editor'), outputs: box('.outputs'), pane: box('.editor-pane'), height: window.innerHeight };
    });
    const wide = await boxes();
    assert.ok(wide.pane.bottom > wide.height - 40 && wide.outputs.bottom > wide.height - 40,
      `the panes reach the window's foot: ${JSON.stringify(wide)}`);
    assert.ok(Math.abs(wide.outputs.top - wide.pane.top) < 2, 'side by side at 1400 px');
    await page.setViewport({ width: 420, height: 800 });
    const narrow = await boxes();
    assert.ok(narrow.outputs.top >= narrow.pane.bottom, `stacked at 420 px: ${JSON.stringify(narrow)}`);
    assert.ok(narrow.editor.width > 380, 'the editor takes the width at 420 px');
    await page.setViewport({ width: 1400, height: 900 });

    // A mnemonic the processor lacks: the hover says so.
    await setSource(page, '        LDD     #1\n', 6800);
    const lacking = await page.evaluate(() => window.playground.hoverText(0, 9));
    assert.match(lacking, /LDD: no instruction of the MC6800/);

    // Every source, both processors, against the native programs.
    let runs = 0;
    const failures = [];
    for (const file of sources) {
      const bytes = fs.readFileSync(file);
      for (const [cpu, program] of [[6801, 'vorik'], [6800, 'halde']]) {
        const native = runNative(binDir, program, bytes, '');
        await setSource(page, bytes.toString('latin1'), cpu);
        const shown = await outputs(page);
        runs++;
        if (!latin1(shown.listing).equals(native.listing) || !latin1(shown.srec).equals(native.object)) {
          failures.push(`${path.relative(process.cwd(), file)} ${program}`);
        }
      }
    }
    assert.deepStrictEqual(failures, [], 'listing or S-records differ from the native program');
    console.log(`${runs} sources alike in the page`);

    // An example of the menu: its processor is chosen with it (acia_hexdump is halde's).
    await page.select('#example', 'acia_hexdump.asm');
    await page.evaluate(() => window.playground.flush());
    assert.strictEqual(await page.$eval('#cpu', (e) => e.value), '6800');
    const example = runNative(binDir, 'halde', fs.readFileSync(path.join(__dirname, '..', '..', 'examples', 'acia_hexdump.asm')), '');
    assert.ok(latin1((await outputs(page)).listing).equals(example.listing), 'the example assembled by halde');
    await page.select('#example', '');

    // A program typed into the editor, with -s: a diagnostic, a warning, the symbol list.
    const typed = 'BUF     EQU     $20\n        ORG     $40\nSTART   STAA    BUF+2*3\n        BRA     NOWHERE\n        END\n';
    await setSource(page, '', 6801);
    await page.click('#opt-s');
    await page.click('#editor .cm-content');
    await page.keyboard.type(typed);
    await page.waitForFunction((text) => window.playground.text() === text &&
      document.getElementById('listing').textContent.includes('NOWHERE'), {}, typed);
    await page.waitForFunction(() => document.querySelector('#editor .cm-line.diag-error') !== null);
    const native = runNative(binDir, 'vorik', Buffer.from(typed), '-s');
    const shown = await outputs(page);
    assert.ok(latin1(shown.listing).equals(native.listing), 'typed program: listing');
    assert.ok(latin1(shown.srec).equals(native.object), 'typed program: S-records');
    assert.match(await page.$eval('#symbols', (e) => e.textContent), /START\s+\|\s+value 0040/);
    // Each marked line is followed by the block of its diagnostics' texts.
    const marks = await page.$$eval('#editor .cm-line[data-line]', (lines) => lines.map((l) =>
      ({ line: Number(l.dataset.line), kind: /diag-(error|warning)/.exec(l.className)[0],
         note: l.nextElementSibling && l.nextElementSibling.matches('.notes') ? l.nextElementSibling.textContent : '' })));
    const markOf = (line) => marks.find((m) => m.line === line);
    assert.strictEqual(markOf(4).kind, 'diag-error', 'the error under line 4');
    assert.match(markOf(4).note, /Undefined label/);
    assert.strictEqual(markOf(3).kind, 'diag-warning', 'the warning under line 3');
    assert.match(markOf(3).note, /read left to right/);
    assert.ok(!markOf(1) && !markOf(2) && !markOf(5), 'no other line marked');
    const colours = await page.$$eval('#editor span[class^="tok-"]', (spans) => spans.slice(0, 4).map((s) => [s.className, s.textContent]));
    assert.deepStrictEqual(colours, [['tok-label', 'BUF'], ['tok-directive', 'EQU'], ['tok-number', '$20'], ['tok-directive', 'ORG']]);

    // A hint (a label no operand names) is marked as a hint, not as a warning.
    await setSource(page, '        ORG     $40\nSTART   NOP\nSPARE   NOP\n        BRA     START\n', 6801);
    await page.waitForFunction(() => document.querySelector('#editor .cm-line.diag-hint') !== null);
    const hinted = await page.$$eval('#editor .cm-line[data-line]', (lines) => lines.map((l) => [Number(l.dataset.line), l.className.match(/diag-\w+/)[0]]));
    assert.deepStrictEqual(hinted, [[3, 'diag-hint']], 'only SPARE is hinted');
    assert.match(await page.$eval('#problems', (e) => e.textContent), /line 3: hint: unused label/);

    // The same list published again is drawn again only where an edit reached a marked line:
    // a key in a comment elsewhere leaves the marks as they were; a line typed over with its
    // own text (which drops the underline moved with it) is drawn anew.
    const drawn = () => page.evaluate(() => ({
      lines: Array.from(document.querySelectorAll('#editor .cm-line[data-line]'), (l) => l.dataset.line + ' ' + l.className),
      under: Array.from(document.querySelectorAll('#editor .under-hint'), (u) => u.textContent),
      notes: Array.from(document.querySelectorAll('#editor .notes'), (n) => n.textContent),
      problems: document.getElementById('problems').textContent,
    }));
    const edit = (line, from, to, insert) => page.evaluate((n, a, b, text) => {
      const view = window.playground.editor.view;
      const at = view.state.doc.line(n).from;
      view.dispatch({ changes: { from: at + a, to: at + (b < 0 ? view.state.doc.line(n).length : b), insert: text } });
      window.playground.flush();
    }, line, from, to, insert);
    await setSource(page, '* a comment\n        ORG     $40\nSTART   NOP\nSPARE   NOP\n        BRA     START\n', 6801);
    const first = await drawn();
    assert.deepStrictEqual(first.under, ['SPARE'], 'the unused label underlined');
    await edit(1, 11, 11, 'x');
    assert.deepStrictEqual(await drawn(), first, 'a key in a comment: the marks unchanged');
    await edit(4, 0, -1, 'SPARE   NOP');
    assert.deepStrictEqual(await drawn(), first, 'the marked line typed over with its own text: drawn anew');

    // Keys reach the module as edits of the program it holds: after each kind of edit the
    // listing is the native program's of the editor's text (a character beyond U+00FF as '?').
    await setSource(page, typed, 6801);
    const bytesOf = (text) => Buffer.from(Array.from(text, (c) => (c.charCodeAt(0) < 256 ? c.charCodeAt(0) : 0x3F)));
    const steps = [
      ['two changes in one transaction', () => page.evaluate(() => window.playground.editor.view.dispatch(
        { changes: [{ from: 0, to: 3, insert: 'BUFFER' }, { from: 40, to: 40, insert: '        NOP\n' }] }))],
      ['a key', () => page.keyboard.type('Z')],
      ['a line feed', () => page.keyboard.press('Enter')],
      ['a backspace', () => page.keyboard.press('Backspace')],
      ['a character no byte stands for', () => page.keyboard.type('\u20ac')],
      ['a key after it', () => page.keyboard.type('Q')],
      ['both taken back', async () => { await page.keyboard.press('Backspace'); await page.keyboard.press('Backspace'); }],
      ['a byte above $7F', () => page.keyboard.type('\u00e9')],
      ['undone', () => page.keyboard.down('Control').then(() => page.keyboard.press('z')).then(() => page.keyboard.up('Control'))],
    ];
    await page.evaluate(() => window.playground.editor.goTo(2, 23));
    for (const [what, step] of steps) {
      await step();
      const now = await page.evaluate(() => { window.playground.flush(); return window.playground.text(); });
      const expected = runNative(binDir, 'vorik', bytesOf(now), '-s');
      assert.ok(latin1((await outputs(page)).listing).equals(expected.listing), `${what}: the listing of ${JSON.stringify(now)}`);
    }
    await setSource(page, typed, 6801);

    // The hover of the mouse over STAA: its bytes and cycles.
    const point = await page.evaluate(() => window.playground.pointOf(2, 9));
    await page.mouse.move(point.x, point.y);
    await page.waitForSelector('#hover', { timeout: 5000 });
    const hover = await page.$eval('#hover', (e) => e.textContent);
    assert.match(hover, /STA A at \$0040: 97 66/);
    assert.match(hover, /3 cycles on the MC6801/);

    // The downloads: the object file, the listing, the binary image with its gaps $FF, as a
    // click on each link finds them (the page makes them when one is used; the download
    // itself is held back and its address fetched instead).
    const download = (id) => page.evaluate(async (which) => {
      const link = document.getElementById(which);
      let href = null;
      document.addEventListener('click', (event) => { href = link.href; event.preventDefault(); }, { once: true });
      link.click();
      const answer = await fetch(href);
      return Array.from(new Uint8Array(await answer.arrayBuffer()));
    }, id);
    const gapped = ' ORG $F000\n FCB 1,2\n ORG $F005\n FDB $ABCD\n END\n';
    await setSource(page, gapped, 6800);
    const gappedNative = runNative(binDir, 'halde', Buffer.from(gapped), '-s');
    assert.ok(Buffer.from(await download('dl-s19')).equals(gappedNative.object), 'the .s19 download');
    assert.ok(Buffer.from(await download('dl-lst')).equals(gappedNative.listing), 'the .lst download');
    assert.deepStrictEqual(await download('dl-bin'), [1, 2, 0xFF, 0xFF, 0xFF, 0xAB, 0xCD], 'the binary image');
    await page.screenshot({ path: screenshot + '.tmp.png' });

    // The link: bytes above $7F survive, the processor too; the new page shows the program assembled.
    const linked = '* halde \xE9\xFF\n        FCC     /\xC0\xE9/\n        END\n';
    await setSource(page, linked, 6800);
    await page.click('#link');
    const fragment = await page.evaluate(() => location.hash);
    assert.match(fragment, /^#cpu=6800&src=[A-Za-z0-9_-]+$/);
    assert.strictEqual(Buffer.from(fragment.split('src=')[1], 'base64url').toString('latin1'), linked);
    const second = await open(browser, fragment, requests, true);  // offline, too
    assert.strictEqual(await second.evaluate(() => window.playground.text()), linked);
    assert.strictEqual(await second.$eval('#cpu', (e) => e.value), '6800');
    const linkedNative = runNative(binDir, 'halde', latin1(linked), '');
    assert.ok(latin1((await outputs(second)).listing).equals(linkedNative.listing), 'the linked program assembled');

    // Back to a clear picture of the page for the manual.
    await page.close();
    const shot = await open(browser, '', requests);
    await shot.evaluate(() => {
      document.getElementById('opt-s').checked = true;
      window.playground.load('* vorik: a first program\n        ORG     $F800\nSTART   LDAA    #$41\n' +
        '        STAA    $12+2*3\n        BRA     NOWHERE\n        JMP     START\n        END     START\n', 6801);
    });
    await shot.screenshot({ path: screenshot });
    fs.rmSync(screenshot + '.tmp.png', { force: true });

    const foreign = requests.filter((url) => !url.startsWith(pathToFileURL(path.resolve(pageDir)).href) &&
      !url.startsWith('blob:') && !url.startsWith('data:'));
    assert.deepStrictEqual(foreign, [], 'requests outside the page folder');
    assert.strictEqual(await shot.evaluate(() => document.cookie), '', 'no cookie');
    console.log('playground in chromium: ok');
  } finally {
    await browser.close();
    cleanup();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
