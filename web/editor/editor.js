// SPDX-License-Identifier: MIT
// The playground's editor: CodeMirror 6 with the grammar's colours on the lines in sight, the
// diagnostics after their lines, a hover from the page, a tab key that types a tab.
import { EditorView, keymap, Decoration, WidgetType, ViewPlugin, hoverTooltip, lineNumbers,
  drawSelection, highlightActiveLine } from '@codemirror/view';
import { EditorState, StateField, StateEffect, RangeSetBuilder } from '@codemirror/state';
import { history, historyKeymap } from '@codemirror/commands';

// The colours: a mark per run of one kind, for the visible lines only.
function colours(kindsOf) {
  const build = (view) => {
    const builder = new RangeSetBuilder();
    for (const { from, to } of view.visibleRanges) {
      for (let pos = from; pos <= to;) {
        const line = view.state.doc.lineAt(pos);
        const kinds = kindsOf(line.text);
        for (let at = 0; at < kinds.length;) {
          let end = at + 1;
          while (end < kinds.length && kinds[end] === kinds[at]) end++;
          if (kinds[at]) builder.add(line.from + at, line.from + end, Decoration.mark({ class: 'tok-' + kinds[at] }));
          at = end;
        }
        pos = line.to + 1;
      }
    }
    return builder.finish();
  };
  return ViewPlugin.fromClass(class {
    constructor(view) { this.decorations = build(view); }
    update(u) { if (u.docChanged || u.viewportChanged) this.decorations = build(u.view); }
  }, { decorations: (v) => v.decorations });
}

// What a diagnostic is shown as: an error, a warning, or a hint (information and hints, such
// as an unused label), which is drawn quieter.
const kindOf = (d) => (d.severity === 1 ? 'error' : d.severity === 2 ? 'warning' : 'hint');

// The texts of a line's diagnostics, as a block under it.
class Notes extends WidgetType {
  constructor(line, items) {
    super();
    this.line = line;    // editor line, from 1
    this.items = items;  // [{severity, message}]
  }
  eq(other) { return other.line === this.line && JSON.stringify(other.items) === JSON.stringify(this.items); }
  toDOM() {
    const box = document.createElement('div');
    box.className = 'notes';
    box.dataset.line = this.line;
    for (const d of this.items) {
      const note = document.createElement('div');
      note.className = 'note note-' + kindOf(d);
      note.textContent = kindOf(d) + ': ' + d.message;
      box.appendChild(note);
    }
    return box;
  }
  ignoreEvent() { return false; }
}

const setDiagnostics = StateEffect.define();

// The diagnostics of the last publication: the line marked, the range underlined, the texts
// under it; moved along with edits until the next publication. touched: an edit since they
// were drawn reached a line that has some (moved, they may no longer be what the same list
// would draw); lines: the document's lines when they were drawn.
const diagnosticsField = StateField.define({
  create: () => ({ decorations: Decoration.none, touched: false, lines: 0 }),
  update(value, tr) {
    let { decorations, touched, lines } = value;
    if (tr.docChanged && !touched) {
      const before = tr.startState.doc;
      tr.changes.iterChangedRanges((fromA, toA) => {
        if (touched) return;
        decorations.between(before.lineAt(fromA).from, before.lineAt(toA).to, () => { touched = true; return false; });
      });
    }
    decorations = decorations.map(tr.changes);
    for (const effect of tr.effects) {
      if (!effect.is(setDiagnostics)) continue;
      const doc = tr.state.doc, ranges = [], byLine = new Map();
      for (const d of effect.value) {
        const number = d.range.start.line + 1;
        if (number > doc.lines) continue;
        if (!byLine.has(number)) byLine.set(number, []);
        byLine.get(number).push(d);
      }
      for (const [number, items] of byLine) {
        const line = doc.line(number);
        const kinds = items.map(kindOf);
        const worst = kinds.includes('error') ? 'error' : kinds.includes('warning') ? 'warning' : 'hint';
        ranges.push(Decoration.line({ class: 'diag-' + worst, attributes: { 'data-line': String(number) } }).range(line.from));
        for (const d of items) {
          const from = Math.min(line.from + d.range.start.character, line.to);
          const to = d.range.end.line === d.range.start.line ? Math.min(line.from + d.range.end.character, line.to) : line.to;
          if (to > from) ranges.push(Decoration.mark({ class: 'under-' + kindOf(d) }).range(from, to));
        }
        ranges.push(Decoration.widget({ widget: new Notes(number, items.map((d) => ({ severity: d.severity, message: d.message }))),
          block: true, side: 1 }).range(line.to));
      }
      decorations = Decoration.set(ranges, true);
      touched = false;
      lines = doc.lines;
    }
    return { decorations: decorations, touched: touched, lines: lines };
  },
  provide: (field) => EditorView.decorations.from(field, (value) => value.decorations),
});

// The edits of a change as { at, removed, text }, in order, each at its place once the ones
// before it are made.
function editsOf(changes) {
  const edits = [];
  changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
    edits.push({ at: fromB, removed: toA - fromA, text: inserted.toString() });
  });
  return edits;
}

// Makes the editor in parent. options: text, onChange(edits) (see editsOf), kindsOf(lineText)
// (a kind or '' per character), hover(line, character) (a text or '').
function create(parent, options) {
  const view = new EditorView({
    parent: parent,
    state: EditorState.create({
      doc: options.text || '',
      extensions: [
        lineNumbers(), history(), drawSelection(), highlightActiveLine(),
        EditorState.tabSize.of(8),
        // A tab and a line feed are typed as they are: no indentation is made up.
        keymap.of([{ key: 'Tab', run: (v) => { v.dispatch(v.state.replaceSelection('\t')); return true; } },
          { key: 'Enter', run: (v) => { v.dispatch(v.state.replaceSelection('\n'), { scrollIntoView: true }); return true; } },
          ...historyKeymap]),
        colours(options.kindsOf),
        diagnosticsField,
        hoverTooltip((v, pos) => {
          const line = v.state.doc.lineAt(pos);
          const text = options.hover(line.number - 1, pos - line.from);
          if (!text) return null;
          return { pos: pos, above: false, create: () => {
            const dom = document.createElement('div');
            dom.id = 'hover';
            dom.className = 'hover';
            dom.textContent = text;
            return { dom: dom };
          } };
        }, { hoverTime: 150 }),
        EditorView.updateListener.of((u) => { if (u.docChanged) options.onChange(editsOf(u.changes)); }),
        EditorView.contentAttributes.of({ 'aria-label': 'source', spellcheck: 'false', autocapitalize: 'off' }),
      ],
    }),
  });
  return {
    view: view,
    getText: () => view.state.doc.toString(),
    length: () => view.state.doc.length,
    // Replaces the whole text (reported to onChange as any edit is).
    setText: (text) => view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } }),
    // Draws the diagnostics of list; with same (the list is the one given last, unchanged),
    // only when an edit since reached their lines or changed the number of lines: else they
    // are drawn already, moved along with the edits to where list puts them.
    setDiagnostics: (list, same) => {
      const drawn = view.state.field(diagnosticsField);
      if (same && !drawn.touched && drawn.lines === view.state.doc.lines) return;
      view.dispatch({ effects: setDiagnostics.of(list) });
    },
    focus: () => view.focus(),
    // The client point of the middle of a character (line from 0), or null when out of sight.
    pointOf: (line, character) => {
      const pos = view.state.doc.line(line + 1).from + character;
      const box = view.coordsAtPos(pos, 1);
      return box ? { x: (box.left + box.right) / 2 + 1, y: (box.top + box.bottom) / 2 } : null;
    },
    // Puts the caret at a place (line from 0) and shows it.
    goTo: (line, character) => {
      const pos = Math.min(view.state.doc.line(line + 1).from + character, view.state.doc.length);
      view.dispatch({ selection: { anchor: pos }, scrollIntoView: true });
      view.focus();
    },
  };
}

window.asm68Editor = { create: create };
