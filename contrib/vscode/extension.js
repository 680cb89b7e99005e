// SPDX-License-Identifier: MIT
// The asm68 extension's language client: starts asm68-lsp for asm68 documents.
'use strict';

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate() {
  const config = vscode.workspace.getConfiguration('asm68');
  client = new LanguageClient('asm68', 'asm68-lsp', {
    command: config.get('server.path') || 'asm68-lsp',
  }, {
    documentSelector: [{ language: 'asm68' }],
    initializationOptions: { cpu: config.get('cpu') },
    // workspace/configuration and its changes: the section asm68 (asm68.cpu).
    synchronize: { configurationSection: 'asm68' },
  });
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
