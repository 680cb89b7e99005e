// SPDX-License-Identifier: MIT
// A Node.js client of asm68-lsp on the protocol library's framing, whose edits are applied by
// the library's own TextDocument (a UTF-16 copy, as an editor keeps one): every rename and
// formatting edit of the examples and golden sources, assembled again; then the positions,
// changes and messages that once made the server write at a wrong column, answer from other
// text or die.
//
//   node edits_client.js BIN_DIR SOURCE_DIR
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Client, TextDocument, fail, expectEqual, open, editsOf, treeSources, runSteps } = require('./lsp_client');

const [binDir, sourceDir] = process.argv.slice(2);

// Assembles text with the program (vorik or halde) in a scratch folder: status and object.
function assemble(program, text) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'asm68-edits-'));
  fs.writeFileSync(path.join(work, 'prog.asm'), Buffer.from(text, 'utf8'));
  const run = spawnSync(path.join(binDir, program), ['prog.asm'], { cwd: work });
  if (run.status === null) fail(`${program} did not run: ${run.error || run.signal}`);
  const object = path.join(work, 'prog.s19');
  const s19 = fs.existsSync(object) ? fs.readFileSync(object, 'latin1') : '';
  fs.rmSync(work, { recursive: true, force: true });
  return { status: run.status, s19 };
}

// Every example and golden source that is UTF-8 text, with the program that assembles it.
function sources() {
  const found = treeSources(sourceDir);
  return found.filter((s) => {
    const bytes = fs.readFileSync(s.file);
    s.text = bytes.toString('utf8');
    return Buffer.from(s.text, 'utf8').equals(bytes);
  });
}

function flatten(symbols, out = []) {
  for (const s of symbols || []) {
    out.push(s);
    flatten(s.children, out);
  }
  return out;
}

// A name of the same length that the document does not use: renames then move no cut of a
// long line and no field.
function freshName(name, taken) {
  for (const first of 'QZJKVW') {
    for (let n = 0; n < 1000; n += 1) {
      const tail = String(n).padStart(name.length - 1, '0').slice(-(name.length - 1));
      const candidate = (first + (name.length > 1 ? tail : '')).slice(0, name.length);
      if (!taken.has(candidate.toUpperCase())) return candidate;
    }
  }
  return null;
}

// Formatting and renaming every label, applied by the client's document: the assembler makes
// the same object of the result, with the same status, and every rename edit covers the name.
async function editsOfEverySource() {
  const c = new Client(binDir);
  await c.start();
  let formatted = 0;
  let renamed = 0;
  for (const source of sources()) {
    const shift = source.program === 'halde' ? 1 : 0;
    const text = (shift ? '* halde\n' : '') + source.text;
    const uri = 'file://' + source.file;
    let doc = open(c, uri, text);
    const before = assemble(source.program, text);
    const where = path.relative(sourceDir, source.file);

    const edits = await c.result('textDocument/formatting',
      { textDocument: { uri }, options: { tabSize: 8, insertSpaces: true } });
    const after = assemble(source.program, TextDocument.applyEdits(doc, edits || []));
    expectEqual(after, before, `${where}: formatted and assembled`);
    if ((edits || []).length > 0) formatted += 1;

    // Each name once (a SET name or a label defined twice is one symbol), ORG sections left out.
    const seen = new Set();
    const symbols = flatten(await c.result('textDocument/documentSymbol', { textDocument: { uri } }))
      .filter((s) => s.kind !== 3 && !seen.has(s.name.toUpperCase()) && seen.add(s.name.toUpperCase()));
    const taken = new Set(symbols.map((s) => s.name.toUpperCase()));
    let version = 1;
    for (const symbol of symbols) {
      const name = freshName(symbol.name, taken);
      if (name === null) continue;
      const position = symbol.selectionRange.start;
      const answer = await c.call('textDocument/rename', { textDocument: { uri }, position, newName: name });
      if (answer.error) continue;  // refused: a name that is not a label, a long line
      const list = editsOf(answer.result, uri);
      for (const e of list) {
        const old = doc.getText(e.range);
        if (old.toUpperCase() !== symbol.name.toUpperCase().slice(0, old.length) || old.length === 0) {
          fail(`${where}: renaming ${symbol.name} replaces ${JSON.stringify(old)} at ${JSON.stringify(e.range)}`);
        }
      }
      taken.add(name.toUpperCase());
      version += 1;
      const next = TextDocument.applyEdits(doc, list);
      doc = TextDocument.create(uri, 'asm68', version, next);
      c.notify('textDocument/didChange', { textDocument: { uri, version }, contentChanges: [{ text: next }] });
      renamed += 1;
    }
    expectEqual(assemble(source.program, doc.getText()), before, `${where}: every label renamed and assembled`);
    c.notify('textDocument/didClose', { textDocument: { uri } });
  }
  await c.stop();
  console.log(`edits: ${formatted} sources formatted and ${renamed} labels renamed, each assembled again`);
  if (renamed < 100) fail('too few renames');
}

// Columns on and after lines of 127 characters or more, which the assembler reads in parts.
async function longLines() {
  const c = new Client(binDir);
  await c.start();
  const uri = 'file:///long.asm';
  const comment = '*' + 'c'.repeat(130);
  const cut = ' NOP' + ' '.repeat(123);  // exactly 127: the rest is a line of its own to the assembler
  const text = `L1 EQU 1\n${comment}\n LDAA #L1\n${cut} LDAB #L1\n NOP\n`;
  const doc = open(c, uri, text);
  const rename = await c.result('textDocument/rename',
    { textDocument: { uri }, position: { line: 0, character: 0 }, newName: 'L2' });
  expectEqual(TextDocument.applyEdits(doc, editsOf(rename, uri)),
    `L2 EQU 1\n${comment}\n LDAA #L2\n${cut} LDAB #L2\n NOP\n`, 'rename after and in a cut line');
  const refs = await c.result('textDocument/references',
    { textDocument: { uri }, position: { line: 2, character: 7 }, context: { includeDeclaration: false } });
  expectEqual((refs || []).map((r) => [r.range.start.line, r.range.start.character, r.range.end.character]),
    [[2, 7, 9], [3, 134, 136]], 'references after and in a cut line');
  const hover = await c.result('textDocument/hover', { textDocument: { uri }, position: { line: 3, character: 135 } });
  if (!hover || !/\*\*L1\*\*/.test(hover.contents.value)) fail('hover in the rest of a cut line: ' + JSON.stringify(hover));
  const definition = await c.result('textDocument/definition',
    { textDocument: { uri }, position: { line: 2, character: 8 } });
  expectEqual(definition && definition.range, { start: { line: 0, character: 0 }, end: { line: 0, character: 2 } },
    'definition after a cut line');
  const diagnosed = 'file:///long-diagnostic.asm';
  open(c, diagnosed, `${comment}\n LDAA #NOWHERE+1\n${cut} LDAB #NOWHERE\n`);
  const published = await c.wait((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === diagnosed,
    'diagnostics after a long line');
  const undefinedLabels = published ? published.params.diagnostics.filter((d) => /Undefined label/.test(d.message)) : [];
  expectEqual(undefinedLabels.map((d) => d.range), [
    { start: { line: 1, character: 7 }, end: { line: 1, character: 14 } },
    { start: { line: 2, character: 134 }, end: { line: 2, character: 141 } }], 'diagnostics after and in a cut line');
  const longer = await c.call('textDocument/rename',
    { textDocument: { uri }, position: { line: 0, character: 0 }, newName: 'LONGER' });
  if (!longer.error) fail('a longer name in a cut line moves the cut, and is refused');
  await c.stop();

  // The checker's column of a term after a long line.
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'asm68-edits-'));
  fs.writeFileSync(path.join(work, 'prog.asm'), `${comment}\n LDAA #NOWHERE+1\n`);
  const check = spawnSync(path.join(binDir, 'asm68-lsp'), ['--check', 'prog.asm'], { cwd: work, encoding: 'utf8' });
  fs.rmSync(work, { recursive: true, force: true });
  const column = /prog\.asm:2:(\d+):/.exec(check.stdout);
  expectEqual(column && Number(column[1]), 8, `--check column after a long line (${check.stdout.trim()})`);
  console.log('long lines: rename, references, hover, definition and --check columns');
}

// A change the server cannot read, params nested too deep, numbers that are no position.
async function hostileMessages() {
  const c = new Client(binDir);
  await c.start();
  const uri = 'file:///hostile.asm';
  open(c, uri, 'L1 EQU 1\n NOP\n');
  // A first entry that is fine, then a second of a wrong shape: nothing is applied, the
  // document's requests are refused, and a whole text brings it back.
  const position = { line: 0, character: 0 };
  const wrong = [{ text: 5 }, { text: null }, {}, 5, 'X', [], { text: 'Y', range: 'all' },
    { text: 'Y', range: { start: position } }, { text: 'Y', range: { start: position, end: { line: -1, character: 0 } } },
    { text: 'Y', range: { start: position, end: { line: 0, character: '3' } } }];
  let version = 1;
  for (const entry of wrong) {
    const what = JSON.stringify(entry);
    version += 1;
    c.notify('textDocument/didChange', {
      textDocument: { uri, version },
      contentChanges: [{ range: { start: { line: 0, character: 0 }, end: { line: 200, character: 0 } }, text: 'X  NOP\n' },
        entry],
    });
    const refused = await c.call('textDocument/formatting', { textDocument: { uri }, options: { tabSize: 8, insertSpaces: true } });
    expectEqual(refused.error && refused.error.code, -32803, `formatting after a second entry ${what}`);
    version += 1;
    c.notify('textDocument/didChange', { textDocument: { uri, version }, contentChanges: [{ text: 'X NOP\n' }] });
    const edits = await c.result('textDocument/formatting', { textDocument: { uri }, options: { tabSize: 8, insertSpaces: true } });
    expectEqual(TextDocument.applyEdits(TextDocument.create(uri, 'asm68', version, 'X NOP\n'), edits || []), 'X        NOP\n',
      `formatting once the whole text came after ${what}`);
  }
  const logs = c.messages.filter((m) => m.method === 'window/logMessage' && m.params.type === 1);
  expectEqual(logs.length, wrong.length, 'an error logged for each change that could not be read');

  // Params 100,000 deep (built as text: JSON.stringify would recurse as deep).
  const deep = '['.repeat(100000) + ']'.repeat(100000);
  c.rawMessage(`{"jsonrpc":"2.0","id":"deep","method":"textDocument/hover","params":${deep}}`);
  const deepAnswer = await c.answer('deep', 'params nested 100,000 deep');
  expectEqual(deepAnswer && deepAnswer.error && deepAnswer.error.code, -32602, 'params nested 100,000 deep');

  const numbers = ['4294967296', '-4294967296', '-1', '1e308', '18446744073709551616', '0.5', '"1"'];
  for (const n of numbers) {
    for (const member of ['line', 'character']) {
      const position = member === 'line' ? `{"line":${n},"character":0}` : `{"line":1,"character":${n}}`;
      const id = `${member} ${n}`;
      c.rawMessage(`{"jsonrpc":"2.0","id":${JSON.stringify(id)},"method":"textDocument/hover",` +
        `"params":{"textDocument":{"uri":"${uri}"},"position":${position}}}`);
      const a = await c.answer(id, `hover at ${id}`);
      expectEqual(a && a.error && a.error.code, -32602, `hover at ${id}`);
    }
  }
  const range = '{"start":{"line":4294967296,"character":0},"end":{"line":1,"character":0}}';
  c.rawMessage(`{"jsonrpc":"2.0","id":"hints","method":"textDocument/inlayHint","params":{"textDocument":{"uri":"${uri}"},"range":${range}}}`);
  const hints = await c.answer('hints', 'inlay hints from line 2^32');
  expectEqual(hints && hints.error && hints.error.code, -32602, 'inlay hints from line 2^32');
  c.notify('textDocument/didChange', { textDocument: { uri, version: 4 }, contentChanges: [
    { range: { start: { line: 1e308, character: 0 }, end: { line: 0, character: 0 } }, text: 'Y' }] });
  const unplaced = await c.call('textDocument/hover', { textDocument: { uri }, position: { line: 0, character: 3 } });
  expectEqual(unplaced.error && unplaced.error.code, -32803, 'hover after a change at line 1e308');
  c.notify('textDocument/didChange', { textDocument: { uri, version: 5 }, contentChanges: [{ text: 'X NOP\n' }] });
  const hover = await c.result('textDocument/hover', { textDocument: { uri }, position: { line: 0, character: 3 } });
  if (!hover || !/NOP/.test(hover.contents.value)) fail('hover once the whole text came: ' + JSON.stringify(hover));

  // A message of 34 MiB gets one answer, and the next one is read.
  const before = c.messages.filter((m) => m.id === null).length;
  c.rawMessage(`{"jsonrpc":"2.0","id":"big","method":"textDocument/hover","params":{"x":"${'y'.repeat(34 << 20)}"}}`);
  const after = await c.result('textDocument/hover', { textDocument: { uri }, position: { line: 0, character: 3 } });
  if (!after) fail('no hover after a message of 34 MiB');
  expectEqual(c.messages.filter((m) => m.id === null).length - before, 1, 'error answers to a message of 34 MiB');

  // The diagnostics of a change sent together with shutdown come before the shutdown answer.
  c.notify('textDocument/didChange', { textDocument: { uri, version: 9 }, contentChanges: [{ text: ' LDAA #UNDEF\n' }] });
  const id = c.nextId++;
  c.writer.write({ jsonrpc: '2.0', id, method: 'shutdown', params: null });
  await c.answer(id, 'shutdown');
  const order = c.messages.findIndex((m) => m.method === 'textDocument/publishDiagnostics' && m.params.version === 9);
  const shut = c.messages.findIndex((m) => m.id === id);
  if (order < 0 || order > shut) fail(`diagnostics of version 9 at ${order}, the shutdown answer at ${shut}`);
  c.notify('exit', null);
  const status = await c.exited;
  if (status !== 0) fail(`exit status ${status}`);
  console.log('hostile messages: an unread change, deep params, big numbers, 34 MiB, a change with shutdown');
}

// Bytes that the assembler drops (CR, NUL) and that the client counts; a lone CR, which ends a
// line for the client; characters beyond ASCII in the fields that formatting aligns.
async function droppedBytesAndCharacters() {
  const c = new Client(binDir);
  await c.start();
  const cases = [
    // text, position of a use of L1, the text once L1 is renamed L2
    ['L1 EQU 1\n LDAA\u0000 #L1\n', { line: 1, character: 8 }, 'L2 EQU 1\n LDAA\u0000 #L2\n'],
    ['L1 EQU 1\n LDAA #L1\u0000+1\n', { line: 1, character: 7 }, 'L2 EQU 1\n LDAA #L2\u0000+1\n'],
    ['L1 EQU 1\r\n LDAA\r #L1\r\n', { line: 2, character: 2 }, 'L2 EQU 1\r\n LDAA\r #L2\r\n'],
    ['L1 EQU 1\r LDAA #L1\n', null, 'L1 EQU 1\r LDAA #L1\n'],  // one line to the assembler: an EQU
    ['* caf\u00e9 \ud83d\ude00\nL1 EQU 1\n LDAA #L1 * \ud83d\ude00\n', { line: 2, character: 7 },
      '* caf\u00e9 \ud83d\ude00\nL2 EQU 1\n LDAA #L2 * \ud83d\ude00\n'],
  ];
  let n = 0;
  for (const [text, use, renamed] of cases) {
    const uri = `file:///dropped${n += 1}.asm`;
    const doc = open(c, uri, text);
    const what = JSON.stringify(text);
    if (use === null) {
      const hover = await c.result('textDocument/hover', { textDocument: { uri }, position: { line: 1, character: 8 } });
      if (hover && /\*\*L1\*\*/.test(hover.contents.value)) fail(`${what}: a lone CR made a line of the assembler's`);
      continue;
    }
    const definition = await c.result('textDocument/definition', { textDocument: { uri }, position: use });
    const defLine = text.startsWith('*') ? 1 : 0;
    expectEqual(definition && definition.range,
      { start: { line: defLine, character: 0 }, end: { line: defLine, character: 2 } }, `${what}: definition`);
    const rename = await c.result('textDocument/rename', { textDocument: { uri }, position: use, newName: 'L2' });
    expectEqual(TextDocument.applyEdits(doc, editsOf(rename, uri)), renamed, `${what}: rename`);
  }
  // A diagnostic's range after a NUL and after a lone CR.
  const diagnostics = [
    [' LDAA\u0000 #UNDEF\n', { start: { line: 0, character: 8 }, end: { line: 0, character: 13 } }],
    [' NOP\n LDAA\r #UNDEF\n', { start: { line: 2, character: 2 }, end: { line: 2, character: 7 } }],
  ];
  for (const [text, range] of diagnostics) {
    const uri = `file:///diagnostic${n += 1}.asm`;
    open(c, uri, text);
    const published = await c.wait((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === uri &&
      m.params.diagnostics.length > 0, `diagnostics of ${JSON.stringify(text)}`);
    const undefinedLabel = published && published.params.diagnostics.find((d) => /ndefined/.test(d.message));
    expectEqual(undefinedLabel && undefinedLabel.range, range, `${JSON.stringify(text)}: the undefined label's range`);
  }
  // Formatting counts characters as the client does: the comment lands in column 35.
  const uri = 'file:///utf.asm';
  const text = 'MSG FCC /\u00e9\ud83d\ude00/ greeting\nX FCC /ab/ plain\n';
  const doc = open(c, uri, text);
  const edits = await c.result('textDocument/formatting', { textDocument: { uri }, options: { tabSize: 8, insertSpaces: true } });
  const formatted = TextDocument.create(uri, 'asm68', 2, TextDocument.applyEdits(doc, edits || []));
  for (const word of ['greeting', 'plain']) {
    const at = formatted.positionAt(formatted.getText().indexOf(word));
    expectEqual(at.character + 1, 35, `formatted comment "${word}" column`);
  }
  await c.stop();
  console.log('dropped bytes, lone CRs and characters beyond ASCII');
}

runSteps(longLines, hostileMessages, droppedBytesAndCharacters, editsOfEverySource);
