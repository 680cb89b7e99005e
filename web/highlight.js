// SPDX-License-Identifier: MIT
// Syntax colours for the editor from the VS Code extension's grammar (data.js holds it): its
// line patterns and the operand patterns, each scope shown as one of the manual's token kinds.
(function (root) {
  'use strict';

  // JavaScript regular expressions know no (?i:...) group: the words inside are spelled out
  // in both cases ("LDA" becomes "[Ll][Dd][Aa]").
  function portable(source) {
    return source.replace(/\(\?i:([^()]*)\)/g, (whole, words) =>
      '(?:' + words.replace(/[A-Za-z]/g, (c) => '[' + c.toUpperCase() + c.toLowerCase() + ']') + ')');
  }

  // The kind of a scope: the last word before ".asm68" that names one ("keyword.mnemonic").
  const KINDS = [
    ['comment', 'comment'], ['entity.name.label', 'label'], ['keyword.mnemonic', 'mnemonic'],
    ['keyword.directive', 'directive'], ['variable.language.register.index', 'index'],
    ['variable.language.register', 'register'], ['constant.numeric', 'number'],
    ['constant.character', 'character'], ['string', 'string'], ['variable.other.symbol', 'symbol'],
    ['keyword.operator.immediate', 'immediate'], ['keyword.operator.arithmetic', 'operator'],
    ['variable.language.location', 'location']];
  function kindOf(scope) {
    for (const [prefix, kind] of KINDS) if (scope.startsWith(prefix)) return kind;
    return '';
  }

  // Compiles the grammar into line rules and operand rules.
  function compile(grammar) {
    const rule = (p) => ({
      re: new RegExp(portable(p.match), 'dg'),
      kind: p.name ? kindOf(p.name) : '',
      captures: Object.entries(p.captures || {}).map(([group, c]) =>
        ({ group: Number(group), kind: c.name ? kindOf(c.name) : '', operand: !!c.patterns })),
    });
    return { lines: grammar.patterns.map(rule), operand: grammar.repository.operand.patterns.map(rule) };
  }

  // Marks kinds[from..to) of line with the operand rules: at each place the leftmost match
  // wins, the first rule among equals.
  function markOperand(rules, line, from, to, kinds) {
    let at = from;
    while (at < to) {
      let best = null, bestRule = null;
      for (const r of rules) {
        r.re.lastIndex = at;
        const m = r.re.exec(line);
        if (m && m.index < to && m[0].length > 0 && (!best || m.index < best.index)) {
          best = m;
          bestRule = r;
        }
      }
      if (!best) break;
      const end = Math.min(best.index + best[0].length, to);
      kinds.fill(bestRule.kind, best.index, end);
      at = end;
    }
  }

  // The kind of each character of line ('' for none).
  function lineKinds(compiled, line) {
    const kinds = new Array(line.length).fill('');
    for (const r of compiled.lines) {
      r.re.lastIndex = 0;
      const m = r.re.exec(line);
      if (!m || m.index !== 0) continue;
      if (r.kind) kinds.fill(r.kind, 0, m[0].length);
      for (const c of r.captures) {
        const span = m.indices[c.group];
        if (!span) continue;
        if (c.kind) kinds.fill(c.kind, span[0], span[1]);
        if (c.operand) markOperand(compiled.operand, line, span[0], span[1], kinds);
      }
      break;
    }
    return kinds;
  }

  root.asm68highlight = { compile: compile, lineKinds: lineKinds };
})(typeof self !== 'undefined' ? self : this);
