// SPDX-License-Identifier: MIT
// Checks the TextMate grammar of contrib/vscode with vscode-textmate and vscode-oniguruma, the
// tokenizer of VS Code: the scopes of every mnemonic form of vorik (from mnemonic_forms) and of
// the chosen tokens of syntax_tokens.tsv, the same table the Vim syntax check reads.
//
//   node check_grammar.js GRAMMAR FORMS.tsv EXAMPLES_DIR EDITORS_FIXTURE_DIR
//
// Prints each failure and exits 1 when there is one.
'use strict';
const fs = require('fs');
const path = require('path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const [grammarPath, formsPath, examplesDir, editorsDir] = process.argv.slice(2);
const failures = [];

// The kind of thing a token's innermost scope stands for, in the words of syntax_tokens.tsv.
const KINDS = [
  ['comment.line', 'comment'], ['keyword.mnemonic', 'mnemonic'], ['keyword.directive', 'directive'],
  ['variable.language.register.index', 'index'], ['variable.language.register', 'register'],
  ['entity.name.label', 'label'], ['constant.numeric', 'number'], ['constant.character', 'character'],
  ['string.quoted', 'string'], ['variable.other.symbol', 'symbol'],
  ['keyword.operator.immediate', 'immediate'], ['keyword.operator.arithmetic', 'operator'],
  ['variable.language.location', 'location'],
];
function kindOf(scope) {
  for (const [prefix, kind] of KINDS) if (scope.startsWith(prefix)) return kind;
  return 'none';
}

// Tokenizes one line and returns the innermost scope at a column (0-based).
function scopeAt(grammar, text, column) {
  const { tokens } = grammar.tokenizeLine(text, vsctm.INITIAL);
  const token = tokens.find((t) => t.startIndex <= column && column < t.endIndex);
  return token ? token.scopes[token.scopes.length - 1] : '';
}

function expect(grammar, where, text, column, kind) {
  const scope = scopeAt(grammar, text, column);
  if (kindOf(scope) !== kind) {
    failures.push(`${where} column ${column + 1}: ${kindOf(scope)} (${scope || 'no scope'}), expected ${kind} in: ${text}`);
  }
  return scope;
}

async function main() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm')).buffer;
  await oniguruma.loadWASM(wasm);
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (s) => new oniguruma.OnigString(s),
    }),
    loadGrammar: async () => vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath),
  });
  const grammar = await registry.loadGrammar('source.asm68');

  // Every form of vorik on a line of its own; halde's lack shows in the scope.
  const rows = fs.readFileSync(formsPath, 'utf8').split('\n').filter(Boolean).map((l) => l.split('\t'));
  const halde = new Set(rows.filter((r) => r[0] === '6800' && r[2] !== 'not').map((r) => r[1]));
  let checked = 0;
  for (const [cpu, form, kind] of rows) {
    if (cpu !== '6801') continue;
    checked++;
    const line = kind === 'dirstr' ? `\t${form} /A B/ x` : `\t${form} $10 x`;
    const where = `${form}`;
    if (kind === 'not') {
      const got = kindOf(scopeAt(grammar, line, form.includes(' ') ? 5 : 1));
      if (form.includes(' ') ? got === 'register' : (got === 'mnemonic' || got === 'directive')) {
        failures.push(`${where}: shown as a ${got} of vorik`);
      }
      continue;
    }
    const scope = expect(grammar, where, line, 1, kind.startsWith('dir') ? 'directive' : 'mnemonic');
    // The mnemonic word of a form halde lacks is scoped mc6801; of one it has, not.
    const word = form.split(' ')[0];
    if (!kind.startsWith('dir') && scope.includes('.mc6801.') === halde.has(word)) {
      failures.push(`${where}: scope ${scope}, although halde ${halde.has(word) ? 'has' : 'lacks'} ${word}`);
    }
    if (form.includes(' ')) expect(grammar, where, line, 5, 'register');
    const after = { op: 'number', dir: 'number', noop: 'comment', dirnoop: 'comment', dirstr: 'string' }[kind];
    expect(grammar, where, line, form.length + 2, after);
    expect(grammar, where, line, line.length - 1, 'comment');
  }

  // The chosen tokens of the examples and the fixture.
  let tokens = 0;
  for (const entry of fs.readFileSync(path.join(editorsDir, 'syntax_tokens.tsv'), 'utf8').split('\n')) {
    if (!entry || entry.startsWith('#')) continue;
    const [name, number, text, kind] = entry.split('\t');
    const own = path.join(editorsDir, name + '.asm');
    const file = fs.existsSync(own) ? own : path.join(examplesDir, name + '.asm');
    const line = fs.readFileSync(file, 'latin1').split('\n')[Number(number) - 1] || '';
    const column = line.indexOf(text);
    if (column < 0) failures.push(`${name}:${number}: no "${text}" in: ${line}`);
    else expect(grammar, `${name}:${number} "${text}"`, line, column, kind);
    tokens++;
  }

  for (const f of failures) console.log(f);
  console.log(`${checked} forms and ${tokens} tokens checked`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => { console.log(e.stack || String(e)); process.exit(1); });
