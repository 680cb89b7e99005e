// SPDX-License-Identifier: MIT
// A Node.js client of asm68-lsp asking what editors ask: folding, workspace symbols, semantic
// tokens (decoded with the legend the server announces), hover on comments and numbers, range
// formatting, reference counts and the unused-label hint, on one small program.
//
//   node features_client.js BIN_DIR SOURCE_DIR
'use strict';

const { Client, TextDocument, fail, expectEqual, open, runSteps } = require('./lsp_client');

const [binDir] = process.argv.slice(2);

const PROGRAM = [
  'PORT    EQU   $1000',          // 0
  'COUNT   SET   0',              // 1
  '*',                            // 2
  '* Sends the greeting.',        // 3
  '* Returns with A clear.',      // 4
  '*',                            // 5
  'START   LDAA  #$41      load \'A\'',  // 6
  '   STAA PORT',                 // 7
  'LOOP BRA LOOP',                // 8
  'SPARE   NOP',                  // 9
  'MSG     FCC   /HI/',           // 10
  'TABLE   FCB   1',              // 11: used by an EQU only
  'TSIZE   EQU   *-TABLE',        // 12
  '        ORG   $FFFE',          // 13
  'RESET   FDB   START',          // 14
  '',
].join('\n');

async function features() {
  const c = new Client(binDir);
  const init = await c.result('initialize', { processId: process.pid, rootUri: null, capabilities: {} });
  c.notify('initialized', {});
  const caps = init.capabilities;
  for (const name of ['foldingRangeProvider', 'workspaceSymbolProvider', 'semanticTokensProvider',
    'documentRangeFormattingProvider', 'codeLensProvider']) {
    if (!caps[name]) fail(`capability ${name} missing`);
  }
  const uri = 'file:///features.asm';
  const doc = open(c, uri, PROGRAM);
  const textDocument = { uri };

  const folds = await c.result('textDocument/foldingRange', { textDocument });
  expectEqual((folds || []).map((f) => [f.startLine, f.endLine, f.kind]).sort(),
    [[13, 14, 'region'], [2, 5, 'comment']].sort(), 'folding ranges');

  const found = await c.result('workspace/symbol', { query: 'lo' });
  expectEqual((found || []).map((s) => [s.name, s.location.range.start.line]), [['LOOP', 8]], 'workspace symbols "lo"');
  const all = await c.result('workspace/symbol', { query: '' });
  expectEqual((all || []).map((s) => s.name).sort(),
    ['COUNT', 'LOOP', 'MSG', 'PORT', 'RESET', 'SPARE', 'START', 'TABLE', 'TSIZE'], 'workspace symbols ""');

  // Semantic tokens, decoded as a client decodes them.
  const legend = caps.semanticTokensProvider.legend;
  const tokens = await c.result('textDocument/semanticTokens/full', { textDocument });
  const decoded = [];
  let line = 0;
  let character = 0;
  const data = (tokens && tokens.data) || [];
  for (let i = 0; i + 4 < data.length + 1; i += 5) {
    line += data[i];
    character = data[i] === 0 ? character + data[i + 1] : data[i + 1];
    const range = { start: { line, character }, end: { line, character: character + data[i + 2] } };
    const modifiers = legend.tokenModifiers.filter((m, bit) => (data[i + 4] >> bit) & 1);
    decoded.push([line, doc.getText(range), legend.tokenTypes[data[i + 3]], ...modifiers]);
  }
  const of = (n) => decoded.filter((t) => t[0] === n).map((t) => t.slice(1));
  expectEqual(of(0), [['PORT', 'enumMember', 'declaration', 'readonly'], ['EQU', 'macro'], ['$1000', 'number']], 'tokens of an EQU');
  expectEqual(of(1), [['COUNT', 'variable', 'declaration'], ['SET', 'macro'], ['0', 'number']], 'tokens of a SET');
  expectEqual(of(3), [['* Sends the greeting.', 'comment']], 'tokens of a comment line');
  expectEqual(of(6), [['START', 'function', 'declaration'], ['LDAA', 'keyword'], ['$41', 'number'], ["load 'A'", 'comment']],
    'tokens of an instruction');
  expectEqual(of(7), [['STAA', 'keyword'], ['PORT', 'enumMember', 'readonly']], 'tokens of a use');
  expectEqual(of(10), [['MSG', 'function', 'declaration'], ['FCC', 'macro'], ['/HI/', 'string']], 'tokens of FCC');
  expectEqual(of(12), [['TSIZE', 'enumMember', 'declaration', 'readonly'], ['EQU', 'macro'], ['TABLE', 'function']],
    'tokens of an EQU of a label');

  // Hover: the comment above a label, at the label and at a use; a number in every base.
  for (const position of [{ line: 6, character: 2 }, { line: 14, character: 16 }]) {
    const hover = await c.result('textDocument/hover', { textDocument, position });
    const text = hover ? hover.contents.value : '';
    if (!/Sends the greeting\.\s*\n?Returns with A clear\./.test(text)) fail(`hover at ${JSON.stringify(position)}: ${text}`);
  }
  const number = await c.result('textDocument/hover', { textDocument, position: { line: 6, character: 16 } });
  const value = number ? number.contents.value : '';
  for (const part of ['$41', '65', '%0000000001000001', "'A'"]) {
    if (!value.includes(part)) fail(`the hover on #$41 lacks ${part}: ${value}`);
  }
  expectEqual(number && number.range, { start: { line: 6, character: 15 }, end: { line: 6, character: 18 } }, 'number hover range');

  // Range formatting touches only the lines of the range.
  const edits = await c.result('textDocument/rangeFormatting', {
    textDocument, options: { tabSize: 8, insertSpaces: true },
    range: { start: { line: 7, character: 0 }, end: { line: 9, character: 0 } },
  });
  expectEqual((edits || []).map((e) => e.range.start.line).sort(), [7, 8], 'lines range formatting changes');
  const formatted = TextDocument.applyEdits(doc, edits || []).split('\n');
  expectEqual([formatted[7], formatted[8]], ['         STAA    PORT', 'LOOP     BRA     LOOP'], 'range formatted lines');

  // Reference counts, and the hint only for labels no operand names.
  const lenses = await c.result('textDocument/codeLens', { textDocument });
  expectEqual((lenses || []).map((l) => [l.range.start.line, l.command.title]), [
    [0, '1 reference'], [1, 'no references'], [6, '1 reference'], [8, '1 reference'],
    [9, 'no references'], [10, 'no references'], [11, '1 reference'], [12, 'no references'],
    [14, 'no references']], 'code lenses');
  const published = await c.wait((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === uri,
    'diagnostics');
  const unused = published ? published.params.diagnostics.filter((d) => d.code === 'unused-label') : [];
  expectEqual(unused.map((d) => [d.range.start.line, d.range.end.character, d.severity, d.tags]),
    [[9, 5, 4, [1]], [10, 3, 4, [1]]], 'unused-label hints (not the entry START, the vector RESET, TABLE used by an EQU, EQU or SET)');

  // A mnemonic the processor lacks.
  const halde = 'file:///halde.asm';
  open(c, halde, '* halde\n        LDD   #1\n');
  const ldd = await c.result('textDocument/hover', { textDocument: { uri: halde }, position: { line: 1, character: 9 } });
  const lddText = ldd ? ldd.contents.value : '';
  if (!/no instruction of the MC6800/.test(lddText) || !/MC6801/.test(lddText)) fail('hover on LDD in halde: ' + lddText);

  await c.stop();
  console.log(`features: ${decoded.length} semantic tokens, ${(lenses || []).length} code lenses`);
}

runSteps(features);
