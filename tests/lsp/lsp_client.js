// SPDX-License-Identifier: MIT
// What the Node.js clients of asm68-lsp share: the server over its pipe, read by the protocol
// library's StreamMessageReader and written by its StreamMessageWriter, and the checks.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const rpc = require('vscode-languageserver-protocol/node');
const { TextDocument } = require('vscode-languageserver-textdocument');

let failures = 0;
function fail(text) {
  failures += 1;
  console.error('FAIL: ' + text);
}
// JSON with the members of every object in order, so that member order does not count.
function canonical(value) {
  return JSON.stringify(value, (key, v) => (v && typeof v === 'object' && !Array.isArray(v)
    ? Object.fromEntries(Object.keys(v).sort().map((k) => [k, v[k]])) : v));
}
function expectEqual(got, expected, what) {
  const g = canonical(got);
  const e = canonical(expected);
  if (g !== e) fail(`${what}: got ${g}, expected ${e}`);
}

// The server over its pipe: messages read by the library's StreamMessageReader, requests
// written by its StreamMessageWriter, and hostile bytes written raw.
class Client {
  constructor(binDir) {
    this.child = spawn(path.join(binDir, 'asm68-lsp'), [], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.reader = new rpc.StreamMessageReader(this.child.stdout);
    this.writer = new rpc.StreamMessageWriter(this.child.stdin);
    this.messages = [];  // everything the server wrote, in order
    this.waiters = [];
    this.nextId = 1;
    this.reader.listen((message) => {
      this.messages.push(message);
      this.waiters = this.waiters.filter((w) => !w());
    });
    this.exited = new Promise((resolve) => this.child.on('exit', resolve));
  }
  notify(method, params) { this.writer.write({ jsonrpc: '2.0', method, params }); }
  raw(bytes) { this.child.stdin.write(bytes); }
  rawMessage(body) {
    const b = Buffer.from(body, 'utf8');
    this.raw(Buffer.concat([Buffer.from(`Content-Length: ${b.length}\r\n\r\n`), b]));
  }
  wait(test, what, ms = 20000) {
    return new Promise((resolve) => {
      let timer = null;
      const check = () => {
        const found = this.messages.find(test);
        if (found && timer) clearTimeout(timer);
        if (found) resolve(found);
        return Boolean(found);
      };
      if (check()) return;
      this.waiters.push(check);
      timer = setTimeout(() => { if (!check()) { fail(`no answer: ${what}`); resolve(null); } }, ms);
    });
  }
  answer(id, what) { return this.wait((m) => m.id === id && m.method === undefined, what); }
  // The whole answer (result or error) of a request.
  async call(method, params) {
    const id = this.nextId++;
    this.writer.write({ jsonrpc: '2.0', id, method, params });
    return (await this.answer(id, method)) || { error: { code: 0, message: 'no answer' } };
  }
  async result(method, params) {
    const a = await this.call(method, params);
    if (a.error) fail(`${method}: ${JSON.stringify(a.error)}`);
    return a.result;
  }
  async start() {
    await this.result('initialize', { processId: process.pid, rootUri: null, capabilities: {} });
    this.notify('initialized', {});
  }
  async stop() {
    await this.result('shutdown', null);
    this.notify('exit', null);
    const status = await this.exited;
    if (status !== 0) fail(`exit status ${status} after shutdown and exit`);
  }
}

function open(client, uri, text, version = 1) {
  client.notify('textDocument/didOpen', { textDocument: { uri, languageId: 'asm68', version, text } });
  return TextDocument.create(uri, 'asm68', version, text);
}

// The edits of a WorkspaceEdit for one document.
function editsOf(workspaceEdit, uri) {
  if (!workspaceEdit || !workspaceEdit.changes) return [];
  return workspaceEdit.changes[uri] || [];
}

// Every example and golden source of the tree under sourceDir, with the program (vorik or
// halde) that assembles it.
function treeSources(sourceDir) {
  const found = [];
  const examples = path.join(sourceDir, 'examples');
  for (const name of fs.readdirSync(examples).filter((n) => n.endsWith('.asm')).sort()) {
    const file = path.join(examples, name);
    const first = fs.readFileSync(file, 'latin1').split('\n')[0];
    found.push({ file, program: /halde/.test(first) ? 'halde' : 'vorik' });
  }
  const golden = path.join(sourceDir, 'tests', 'golden');
  for (const name of fs.readdirSync(golden).sort()) {
    const file = path.join(golden, name, 'prog.asm');
    if (!fs.existsSync(file)) continue;
    const cmd = fs.readFileSync(path.join(golden, name, 'cmd'), 'utf8');
    found.push({ file, program: cmd.startsWith('halde') ? 'halde' : 'vorik' });
  }
  return found;
}

// Runs the test steps in order, then ends the process: status 1 when a step failed or threw.
function runSteps(...steps) {
  (async () => {
    for (const step of steps) await step();
    if (failures > 0) {
      console.error(`${failures} failures`);
      process.exit(1);
    }
    console.log('all passed');
  })().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

module.exports = {
  Client, TextDocument, rpc, fail, expectEqual, open, editsOf, treeSources, runSteps, failures: () => failures,
};
