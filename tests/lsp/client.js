// SPDX-License-Identifier: MIT
// A Node.js client of asm68-lsp on the protocol library: inlay hints against the listing for
// every example and golden source that assembles, then damaged and hostile input on a raw pipe.
//
//   node client.js BIN_DIR SOURCE_DIR
'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const rpc = require('vscode-languageserver-protocol/node');
const { fail, runSteps, treeSources } = require('./lsp_client');

const [binDir, sourceDir] = process.argv.slice(2);
const server = path.join(binDir, 'asm68-lsp');

// The source as the assembler reads it: CR and NUL dropped, 0x1A ends it, lines of 127
// characters or more read as several.
function engineLines(bytes) {
  let text = '';
  for (const b of bytes) {
    if (b === 0x1a) break;
    if (b !== 0x0d && b !== 0x00) text += String.fromCharCode(b);
  }
  const editor = text.split('\n');
  if (editor[editor.length - 1] === '') editor.pop();
  const parts = [];
  editor.forEach((line, index) => {
    let rest = line;
    while (rest.length >= 127) {
      parts.push(index);
      rest = rest.slice(127);
    }
    parts.push(index);
  });
  return { parts, editor };
}

// Address and bytes of every editor line, from the listing: "AAAA: XX XX ..." as the hints.
function listingBytes(listing, parts) {
  const expected = new Map();
  let engine = -1;
  for (const line of listing.split('\n')) {
    if (line.startsWith('Symbols:') || line.startsWith('Total error(s)')) break;
    const main = /^\d{5}(?: ([0-9A-F]{4})? ?((?:[0-9A-F]{2} ){0,3}))?/.exec(line);
    const more = /^ {6}([0-9A-F]{4}) ((?:[0-9A-F]{2} ?){1,3})/.exec(line);
    if (main) {
      engine += 1;
      const bytes = (main[2] || '').trim();
      if (bytes !== '') {
        const editor = parts[engine];
        const label = `${main[1]}: ${bytes}`;
        expected.set(editor, expected.has(editor) ? `${expected.get(editor)}  ${label}` : label);
      }
    } else if (more && engine >= 0) {
      const editor = parts[engine];
      expected.set(editor, `${expected.get(editor) || more[1] + ':'} ${more[2].trim()}`);
    }
  }
  return expected;
}

// Sources that assemble without a diagnostic, with the program that assembles them.
function cleanSources() {
  const found = treeSources(sourceDir);
  const clean = [];
  for (const source of found) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'asm68-lsp-'));
    fs.copyFileSync(source.file, path.join(work, 'prog.asm'));
    const run = spawnSync(path.join(binDir, source.program), ['prog.asm', '-l'], { cwd: work });
    if (run.status === 0) {
      source.listing = fs.readFileSync(path.join(work, 'prog.lst'), 'latin1');
      clean.push(source);
    }
    fs.rmSync(work, { recursive: true, force: true });
  }
  return clean;
}

async function inlayHintsMatchTheListing() {
  const child = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const connection = rpc.createProtocolConnection(
    new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  connection.listen();
  await connection.sendRequest(rpc.InitializeRequest.type, {
    processId: process.pid, rootUri: null,
    capabilities: { textDocument: { inlayHint: { dynamicRegistration: false } } },
  });
  connection.sendNotification(rpc.InitializedNotification.type, {});
  const sources = cleanSources();
  let compared = 0;
  for (const source of sources) {
    const bytes = fs.readFileSync(source.file);
    // The client sends text; a source that is not UTF-8 would not reach the server as bytes.
    const text = bytes.toString('utf8');
    if (!Buffer.from(text, 'utf8').equals(bytes)) continue;
    const uri = 'file://' + source.file;
    const firstLine = source.program === 'halde' ? '* halde\n' : '';
    const shift = firstLine === '' ? 0 : 1;
    connection.sendNotification(rpc.DidOpenTextDocumentNotification.type, {
      textDocument: { uri, languageId: 'asm68', version: 1, text: firstLine + text },
    });
    const { parts, editor } = engineLines(bytes);
    if (parts.length !== editor.length) continue;  // a cut line's listing runs into the next one
    const hints = await connection.sendRequest(rpc.InlayHintRequest.type, {
      textDocument: { uri },
      range: { start: { line: 0, character: 0 }, end: { line: editor.length + shift, character: 0 } },
    });
    const got = new Map(hints.map((h) => [h.position.line - shift, h.label]));
    const expected = listingBytes(source.listing, parts);
    const lines = new Set([...got.keys(), ...expected.keys()]);
    for (const line of lines) {
      if (got.get(line) !== expected.get(line)) {
        fail(`${source.file}:${line + 1}: hint ${JSON.stringify(got.get(line))}, listing ${JSON.stringify(expected.get(line))}`);
      }
    }
    compared += 1;
    connection.sendNotification(rpc.DidCloseTextDocumentNotification.type, { textDocument: { uri } });
  }
  console.log(`inlay hints equal the listing in ${compared} of ${sources.length} clean sources`);
  if (compared < 10) fail('too few sources compared');
  await connection.sendRequest(rpc.ShutdownRequest.type);
  connection.sendNotification(rpc.ExitNotification.type);
  await new Promise((resolve) => child.on('exit', resolve));
  if (child.exitCode !== 0) fail(`exit status ${child.exitCode} after shutdown and exit`);
}

// A raw pipe to the server: frames written as given, answers read back by id.
class RawClient {
  constructor() {
    this.child = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.chunks = [];
    this.length = 0;
    this.needed = 0;  // bytes the message being received needs, header included; 0 unknown
    this.messages = [];
    this.waiters = [];
    this.child.stdout.on('data', (chunk) => {
      this.chunks.push(chunk);
      this.length += chunk.length;
      while (this.length > 0 && this.length >= this.needed) {
        const buffer = this.chunks.length === 1 ? this.chunks[0] : Buffer.concat(this.chunks);
        this.chunks = [buffer];
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) break;
        const length = Number(/Content-Length: (\d+)/.exec(buffer.slice(0, end).toString())[1]);
        this.needed = end + 4 + length;
        if (buffer.length < this.needed) break;
        this.messages.push(JSON.parse(buffer.slice(end + 4, this.needed).toString('utf8')));
        const rest = buffer.slice(this.needed);
        this.chunks = rest.length > 0 ? [rest] : [];
        this.length = rest.length;
        this.needed = 0;
      }
      this.waiters = this.waiters.filter((w) => !w());
    });
  }
  write(bytes) { this.child.stdin.write(bytes); }
  send(message) {
    const body = Buffer.from(JSON.stringify(message), 'utf8');
    this.write(Buffer.concat([Buffer.from(`Content-Length: ${body.length}\r\n\r\n`), body]));
  }
  wait(test, what, ms = 10000) {
    return new Promise((resolve) => {
      let timer = null;
      const check = () => {
        const found = this.messages.find(test);
        if (found) {
          if (timer) clearTimeout(timer);
          resolve(found);
        }
        return Boolean(found);
      };
      if (check()) return;
      this.waiters.push(check);
      timer = setTimeout(() => { if (!check()) { fail(`no answer: ${what}`); resolve(null); } }, ms);
    });
  }
  answer(id, what) { return this.wait((m) => m.id === id && !m.method, what); }
}

async function robustness() {
  const c = new RawClient();
  const uri = 'file:///hostile.asm';
  c.send({ jsonrpc: '2.0', id: 1, method: 'initialize', params: { capabilities: {} } });
  await c.answer(1, 'initialize');
  c.send({ jsonrpc: '2.0', method: 'initialized', params: {} });
  let id = 100;
  // After each hostile input the server still answers a plain request.
  async function stillAnswers(what) {
    id += 1;
    c.send({ jsonrpc: '2.0', id, method: 'textDocument/documentSymbol', params: { textDocument: { uri } } });
    const a = await c.answer(id, `a request after ${what}`);
    if (a && a.error && a.error.code !== -32602) fail(`after ${what}: ${JSON.stringify(a.error)}`);
  }
  const cases = [
    ['malformed JSON', () => c.write('Content-Length: 9\r\n\r\n{"id":1,]')],
    ['a wrong Content-Length', () => c.write('Content-Length: 3\r\n\r\n{"jsonrpc":"2.0","method":"x"}')],
    ['a huge Content-Length', () => c.write('Content-Length: 99999999999\r\n\r\n{}')],
    ['no Content-Length', () => c.write('Content-Type: text/plain\r\n\r\n{}')],
    ['an unknown method', () => c.send({ jsonrpc: '2.0', id: 7, method: 'no/such', params: {} })],
    ['an edit to a document never opened', () => c.send({
      jsonrpc: '2.0', method: 'textDocument/didChange',
      params: { textDocument: { uri: 'file:///never', version: 2 }, contentChanges: [{ text: 'NOP' }] },
    })],
    ['binary bytes', () => c.write(Buffer.from([0, 0xff, 0xfe, 0x1a, 0x0d, 0x0a, 0x80]))],
  ];
  for (const [what, act] of cases) {
    act();
    await stillAnswers(what);
  }
  const unknown = await c.answer(7, 'the unknown method');
  if (unknown && (!unknown.error || unknown.error.code !== -32601)) fail('unknown method: ' + JSON.stringify(unknown));

  // A 10 MB document (less in the sanitizer build, which is many times slower) with control
  // bytes, and a position far outside it.
  const megabytes = Number(process.env.ASM68_BIG_DOCUMENT_MB || 10);
  let big = '';
  const line = 'LOOP\tLDAA\t#\'\u00e9\t* \u00ff\u0001 comment\n';
  while (big.length < megabytes * 1024 * 1024) big += line;
  c.send({ jsonrpc: '2.0', method: 'textDocument/didOpen',
    params: { textDocument: { uri, languageId: 'asm68', version: 1, text: big } } });
  const published = await c.wait((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === uri,
    'the diagnostics of the 10 MB document', 60000);
  if (published && published.params.diagnostics.length === 0) fail('the 10 MB document has no diagnostics');
  c.send({ jsonrpc: '2.0', id: 8, method: 'textDocument/hover',
    params: { textDocument: { uri }, position: { line: 99999999, character: 99999999 } } });
  const far = await c.answer(8, 'a hover far outside the document');
  if (far && far.error) fail('hover outside the document: ' + JSON.stringify(far.error));
  await stillAnswers('the 10 MB document');
  c.send({ jsonrpc: '2.0', id: 9, method: 'shutdown' });
  await c.answer(9, 'shutdown');
  c.send({ jsonrpc: '2.0', method: 'exit' });
  await new Promise((resolve) => c.child.on('exit', resolve));
  if (c.child.exitCode !== 0) fail(`exit status ${c.child.exitCode}`);
  console.log(`robustness: ${cases.length} hostile inputs and a ${megabytes} MB document, the server answered after each`);
}

runSteps(inlayHintsMatchTheListing, robustness);
