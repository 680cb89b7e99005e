// SPDX-License-Identifier: MIT
// The language server inside the WebAssembly module, as the page speaks to it: a diagnostic
// and a warning on the lines that raise them, the hover of an instruction and of a symbol,
// the processor setting, a character above U+007F as the one byte the assembler reads (sent as
// JSON or taken from the program written into the module), and an answer for a message that
// is not JSON-RPC. Positions count bytes (utf-8), as the page does.
// language_server.js MODULE.js
'use strict';
const assert = require('assert');
const path = require('path');
const { Asm68 } = require(path.join(__dirname, '..', 'asm68_api.js'));
const createAsm68 = require(path.resolve(process.argv[2]));

const uri = 'file:///playground.asm';
const source = [
  'BUF     EQU     $20',
  '        ORG     $40',
  'START   STAA    BUF+2*3',
  '        BRA     NOWHERE',
  '        XGDX',
  '        END',
  ''].join('\n');

const published = (messages) => messages.filter((m) => m.method === 'textDocument/publishDiagnostics').pop();

createAsm68().then((module) => {
  const asm = new Asm68(module);
  const init = asm.request('initialize', { capabilities: { general: { positionEncodings: ['utf-8'] } } });
  assert.ok(init.answer.result.capabilities.hoverProvider, 'hover offered');
  asm.notify('initialized', {});

  let diagnostics = published(asm.notify('textDocument/didOpen',
    { textDocument: { uri: uri, languageId: 'asm68', version: 1, text: source } })).params.diagnostics;
  const on = (line, severity) => diagnostics.filter((d) => d.range.start.line === line && d.severity === severity);
  assert.strictEqual(on(3, 1).length, 1, 'the undefined label is an error on line 4');
  assert.match(on(3, 1)[0].message, /Undefined label/);
  assert.strictEqual(on(2, 2)[0].code, 'precedence', 'the precedence warning on line 3');
  assert.strictEqual(on(4, 1).length, 0, 'XGDX is an MC6801 instruction');

  const hover = (line, character) => asm.request('textDocument/hover',
    { textDocument: { uri: uri }, position: { line: line, character: character } }).answer.result.contents.value;
  assert.match(hover(2, 9), /STA A.*`\$0040`.*`97 66`/s, 'the instruction, its location and bytes');
  assert.match(hover(2, 9), /cycles/);
  assert.match(hover(2, 17), /\$0020/, 'the symbol value');

  // The page's processor choice: halde has no XGDX.
  const messages = asm.notify('workspace/didChangeConfiguration', { settings: { asm68: { cpu: '6800' } } });
  diagnostics = published(messages).params.diagnostics;
  assert.strictEqual(on(4, 1).length, 1, 'XGDX is an error for halde');
  assert.strictEqual(on(4, 1)[0].source, 'halde');

  // An edit is seen at once: the error goes with the line.
  diagnostics = published(asm.notify('textDocument/didChange', { textDocument: { uri: uri, version: 2 },
    contentChanges: [{ text: source.replace('NOWHERE', 'START').replace('XGDX', 'NOP') }] })).params.diagnostics;
  assert.strictEqual(diagnostics.filter((d) => d.severity === 1).length, 0, 'no error left');

  // The page's text holds one character per byte: the string's bytes are $E9 $FF, and the
  // positions after them count one each.
  const high = 'file:///high.asm';
  const opened = published(asm.notify('textDocument/didOpen', { textDocument: { uri: high, languageId: 'asm68',
    version: 1, text: ' FCC /\u00e9\u00ff/ \u00e9\n LDAA\u00e9 1\n END\n' } })).params.diagnostics;
  const highHover = asm.request('textDocument/hover', { textDocument: { uri: high },
    position: { line: 0, character: 2 } }).answer.result.contents.value;
  assert.match(highHover, /2 bytes `E9 FF`/, 'FCC of bytes above $7F');
  assert.deepStrictEqual(opened.filter((d) => d.range.start.line === 1).map((d) => d.range.end.character), [8],
    'the diagnostic of line 2 ends after its 8 bytes');

  // The page's text written into the module as the program's bytes: a character up to U+00FF
  // is its byte, any other is '?' (each UTF-16 unit of it, as the editor counts them); fits
  // says whether any was not a byte. The server then takes the same bytes for the document.
  for (const [text, fits, bytes] of [
    [' FCC /AZ/\n', true, '415A'],
    [' FCC /\u00e9\u00ff/\n', true, 'E9FF'],
    [' FCC /\u20ac\u00e9/\n', false, '3FE9'],
    [' FCC /\u{1F600}/\n', false, '3F3F'],
  ]) {
    const run = asm.assembleText(6801, 'prog', '', text);
    assert.strictEqual(run.fits, fits, `${JSON.stringify(text)}: fits`);
    assert.match(run.object, new RegExp(`^S1\\w{6}${bytes}\\w\\w$`, 'm'), `${JSON.stringify(text)}: the bytes assembled`);
  }
  asm.assembleText(6801, 'prog', '', ' FCC /\u00e9\u00ff/ \u00e9\n LDAA\u00e9 1\n BRA NOWHERE\n END\n');
  const fromSource = asm.changeToSource(high, 2).map((body) => JSON.parse(body));
  const sourced = published(fromSource).params;
  assert.strictEqual(sourced.version, 2, 'the publication is of the version given');
  assert.deepStrictEqual(sourced.diagnostics.filter((d) => d.range.start.line === 1).map((d) => d.range.end.character), [8],
    'the bytes above $7F count one each in the text taken from the module');
  assert.match(sourced.diagnostics.filter((d) => d.range.start.line === 2).map((d) => d.message).join(), /Undefined label/,
    'the new line is analysed');
  const sourcedHover = asm.request('textDocument/hover', { textDocument: { uri: high },
    position: { line: 0, character: 2 } }).answer.result.contents.value;
  assert.match(sourcedHover, /2 bytes `E9 FF`/, 'the hover reads the same bytes');

  const bad = asm.send({ jsonrpc: '2.0', id: 99 });
  assert.strictEqual(bad[0].error.code, -32600, 'a message without a method is refused');
  console.log('language server in the module: ok');
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
