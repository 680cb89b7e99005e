// SPDX-License-Identifier: MIT
// Writes the TextMate grammar of contrib/vscode from the engine's list of mnemonic forms.
//
//   node make_grammar.js FORMS.tsv > contrib/vscode/syntaxes/asm68.tmLanguage.json
//
// FORMS.tsv is the output of the test tool mnemonic_forms: CPU, form and kind a line. The
// grammar is vorik's (the MC6801 with the HD6301 additions); the words that halde lacks carry
// "mc6801" in their scope. Every line of a source is matched whole by one rule: comment line,
// or label, mnemonic and what the mnemonic's kind puts after it, or a label alone.
'use strict';
const fs = require('fs');

// Reads the forms of each processor: cpu -> Map(form -> kind).
function readForms(path) {
  const forms = { '6800': new Map(), '6801': new Map() };
  for (const line of fs.readFileSync(path, 'utf8').split('\n')) {
    if (!line) continue;
    const [cpu, form, kind] = line.split('\t');
    if (kind !== 'not') forms[cpu].set(form, kind);
  }
  return forms;
}

const LABEL = '^(?:([^*\\s:][^\\s:]*)(?:(:)[ \\t]*|[ \\t]+)|(:)[ \\t]*|[ \\t]+)';
const END_OF_WORD = '(?=[ \\t]|$)';
const OPERAND = "((?:'[^\\t]?|[^ \\t'])*)";
const COMMENT = '[ \\t]*(.*)$';
const SCOPE = {
  label: 'entity.name.label.asm68',
  colon: 'punctuation.separator.label.asm68',
  mnemonic: 'keyword.mnemonic.asm68',
  mnemonic6801: 'keyword.mnemonic.mc6801.asm68',
  directive: 'keyword.directive.asm68',
  register: 'variable.language.register.asm68',
  string: 'string.quoted.other.asm68',
  comment: 'comment.line.field.asm68',
};

const words = (list) => '(?i:' + list.join('|') + ')';

// One line rule: label, the mnemonic (common or MC6801-only words), an optional register word,
// then an operand, a string or nothing, then the comment field.
function lineRule(common, only6801, registers, after) {
  let re = LABEL;
  const captures = { 1: SCOPE.label, 2: SCOPE.colon, 3: SCOPE.colon };
  let n = 4;
  if (common.length && only6801.length) {
    re += '(?:(' + words(common) + ')|(' + words(only6801) + '))';
    captures[n++] = SCOPE.mnemonic;
    captures[n++] = SCOPE.mnemonic6801;
  } else if (common.length) {
    re += '(' + words(common) + ')';
    captures[n++] = SCOPE.mnemonic;
  } else {
    re += '(' + words(only6801) + ')';
    captures[n++] = SCOPE.mnemonic6801;
  }
  re += END_OF_WORD;
  if (registers) {
    re += '[ \\t]+([' + registers + registers.toLowerCase() + '])' + END_OF_WORD;
    captures[n++] = SCOPE.register;
  }
  if (after === 'operand') {
    re += '[ \\t]*' + OPERAND;
    captures[n++] = { patterns: [{ include: '#operand' }] };
  } else if (after === 'string') {
    re += '[ \\t]*((\\S)(?:(?!\\' + (n + 1) + ').)*\\' + (n + 1) + '?)?';
    captures[n++] = SCOPE.string;
    n++;
  }
  re += COMMENT;
  captures[n++] = SCOPE.comment;
  const named = {};
  for (const [k, v] of Object.entries(captures)) named[k] = typeof v === 'string' ? { name: v } : v;
  return { match: re, captures: named };
}

function directiveRule(names, after) {
  const rule = lineRule(names, [], '', after);
  for (const c of Object.values(rule.captures)) if (c.name === SCOPE.mnemonic) c.name = SCOPE.directive;
  return rule;
}

function grammar(forms) {
  const vorik = forms['6801'];
  const halde = forms['6800'];
  const sorted = (list) => [...new Set(list)].sort();
  const split = (list) => [sorted(list.filter((f) => halde.has(f))), sorted(list.filter((f) => !halde.has(f)))];
  const of = (pred) => [...vorik.keys()].filter(pred);
  const bases = new Map();  // base -> register letters taken as a separate word
  for (const form of vorik.keys()) {
    const [base, letter] = form.split(' ');
    if (letter) bases.set(base, (bases.get(base) || '') + letter);
  }
  // Bases grouped by their register letters and what follows the register word.
  const groups = new Map();
  for (const [base, letters] of bases) {
    const key = [...letters].sort().join('') + ' ' + vorik.get(base + ' ' + letters[0]);
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(base);
  }
  const rules = [{ match: '^\\*.*$', name: 'comment.line.asterisk.asm68' }];
  for (const [key, list] of [...groups].sort()) {
    const [letters, kind] = key.split(' ');
    rules.push(lineRule(sorted(list), [], letters, kind === 'op' ? 'operand' : 'none'));
  }
  const joined = (kind) => of((f) => !f.includes(' ') && !bases.has(f) && vorik.get(f) === kind);
  const plainBases = (kind) => [...bases.keys()].filter((b) => vorik.get(b) === kind);
  rules.push(lineRule(...split([...joined('noop'), ...plainBases('noop')]), '', 'none'));
  rules.push(lineRule(...split([...joined('op'), ...plainBases('op')]), '', 'operand'));
  rules.push(directiveRule(sorted(of((f) => vorik.get(f) === 'dir')), 'operand'));
  rules.push(directiveRule(sorted(of((f) => vorik.get(f) === 'dirnoop')), 'none'));
  rules.push(directiveRule(sorted(of((f) => vorik.get(f) === 'dirstr')), 'string'));
  rules.push({ match: '^([^*\\s:][^\\s:]*)(:)?', captures: { 1: { name: SCOPE.label }, 2: { name: SCOPE.colon } } });
  return {
    $schema: 'https://raw.githubusercontent.com/martinring/tmlanguage/master/tmlanguage.json',
    name: 'asm68',
    scopeName: 'source.asm68',
    comment: 'Sources of vorik (MC6801/HD6301) and halde (MC6800). Made by tests/vscode/make_grammar.js from the engine\'s instruction tables: do not edit.',
    patterns: rules,
    repository: {
      operand: {
        patterns: [
          { match: "'[^\\t]?", name: 'constant.character.asm68' },
          { match: '\\$[0-9A-Fa-f]*', name: 'constant.numeric.hex.asm68' },
          { match: '%[01]*', name: 'constant.numeric.binary.asm68' },
          { match: '[A-Za-z_.][A-Za-z0-9_.$]*', name: 'variable.other.symbol.asm68' },
          { match: '[0-9]+', name: 'constant.numeric.decimal.asm68' },
          { match: ',[Xx](?![A-Za-z0-9_.$])', name: 'variable.language.register.index.asm68' },
          { match: '#', name: 'keyword.operator.immediate.asm68' },
          { match: '(?<![^#+\\-/&|,\\s])\\*', name: 'variable.language.location.asm68' },
          { match: '[-+*/&|]', name: 'keyword.operator.arithmetic.asm68' },
        ],
      },
    },
  };
}

process.stdout.write(JSON.stringify(grammar(readForms(process.argv[2])), null, 2) + '\n');
