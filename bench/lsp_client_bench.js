// SPDX-License-Identifier: MIT
// Times asm68-lsp as an editor's client sees it: the messages are read and decoded by the
// protocol library that VS Code's client is built on (vscode-languageserver-protocol), and
// formatting's edits are applied to the library's own document.
//
//   NODE_PATH=... node lsp_client_bench.js ASM68_LSP SOURCE [RUNS]
//
// Prints, as bench/lsp_bench.py does for its own client, the median and worst time from a
// change to its decoded diagnostics (a '*' put before a line; a key typed in a comment) and
// of documentSymbol and formatting until the decoded answer, and formatting until its edits
// are applied.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { performance } = require('perf_hooks');
const rpc = require('vscode-languageserver-protocol/node');
const { TextDocument } = require('vscode-languageserver-textdocument');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function figures(name, times, extra = '') {
  return `${name}: median ${median(times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms` +
    ` (${times.length} ${extra})`;
}

async function main() {
  const [program, source, runsText] = process.argv.slice(2);
  const runs = Number(runsText || 20);
  const text = fs.readFileSync(source, 'latin1');
  const lines = text.split('\n');
  const uri = 'file://' + path.resolve(source);

  const child = spawn(program, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const reader = new rpc.StreamMessageReader(child.stdout);
  const writer = new rpc.StreamMessageWriter(child.stdin);
  let waiting = null;  // [test, resolve] of the message awaited
  reader.listen((message) => {
    if (waiting && waiting[0](message)) {
      const resolve = waiting[1];
      waiting = null;
      resolve(message);
    }
  });
  const next = (test) => new Promise((resolve) => { waiting = [test, resolve]; });
  let id = 0;
  const request = (method, params) => {
    id += 1;
    const mine = id;
    const answer = next((m) => m.id === mine && m.method === undefined);
    writer.write({ jsonrpc: '2.0', id: mine, method, params });
    return answer;
  };
  const notify = (method, params) => writer.write({ jsonrpc: '2.0', method, params });
  const published = (version) => next((m) => m.method === 'textDocument/publishDiagnostics' &&
    m.params.version === version);

  await request('initialize', { processId: null, rootUri: null, capabilities: {} });
  notify('initialized', {});
  let version = 1;
  let opened = published(version);
  notify('textDocument/didOpen', { textDocument: { uri, languageId: 'asm68', version, text } });
  await opened;

  // change: an edit, timed until its diagnostics are decoded. The client's document follows.
  let document = TextDocument.create(uri, 'asm68', version, text);
  const change = async (line, character, insert) => {
    version += 1;
    const arrived = published(version);
    const contentChanges = [{ range: { start: { line, character }, end: { line, character } }, text: insert }];
    const start = performance.now();
    notify('textDocument/didChange', { textDocument: { uri, version }, contentChanges });
    await arrived;
    const took = performance.now() - start;
    document = TextDocument.update(document, contentChanges, version);
    return took;
  };
  const changes = [];
  for (let i = 0; i < runs; i += 1) changes.push(await change(Math.floor(lines.length / 2) + i, 0, '*'));
  let commentLine = Math.floor(lines.length / 2);
  while (!lines[commentLine].startsWith('*')) commentLine += 1;
  const keys = [];
  for (let i = 0; i < runs; i += 1) keys.push(await change(commentLine, lines[commentLine].length + i, 'x'));

  const whole = { textDocument: { uri }, options: { tabSize: 8, insertSpaces: true } };
  const symbols = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    await request('textDocument/documentSymbol', whole);
    symbols.push(performance.now() - start);
  }
  const formatted = [];
  const applied = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    const answer = await request('textDocument/formatting', whole);
    formatted.push(performance.now() - start);
    TextDocument.applyEdits(document, answer.result || []);
    applied.push(performance.now() - start);
  }
  await request('shutdown', null);
  notify('exit', null);
  await new Promise((resolve) => child.on('exit', resolve));

  console.log(`source: ${lines.length} lines, client: vscode-languageserver-protocol`);
  console.log(figures('change to diagnostics', changes, 'changes, until decoded'));
  console.log(figures('a key in a comment to diagnostics', keys, 'changes, until decoded'));
  console.log(figures('documentSymbol', symbols, 'requests, until decoded'));
  console.log(figures('formatting', formatted, 'requests, until decoded'));
  console.log(figures('formatting applied', applied, 'requests, until its edits are applied'));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
