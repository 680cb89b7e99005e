// SPDX-License-Identifier: MIT
// The playground page: assembles the editor's text with the WebAssembly engine as one types,
// shows the outputs and the language server's diagnostics and hovers, keeps the link.
// The editor (editor.js) is CodeMirror; this file speaks to it through asm68Editor only.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const { Asm68, bytesToText, textToBytes } = asm68api;
  const grammar = asm68highlight.compile(ASM68_GRAMMAR);
  const URI = 'file:///prog.asm';
  const DEBOUNCE_MS = 30;  // for a slow run: keys closer than this are assembled together

  let asm = null;          // the engine, once loaded
  let version = 0;         // of the document the language server holds
  let last = null;         // outputs of the last run
  let diagnostics = [];    // of the last publication
  let timer = 0;           // a run is due
  let analysisTimer = 0;   // the language server's turn is due
  const urls = {};         // object URLs of the downloads

  // The editor. Its text is read from it when asked for after a change (a long one is a
  // copy); the edits since the last assembly bring the module's copy up to date instead.
  let text = '';           // the editor's text, or null when changed since it was read
  let changes = 0;         // changes of the editor's text so far
  let edits = [];          // since the last assembly
  let mirrored = -1;       // asm.sourceWrites when the module's program was the editor's text
                           // (as of the edits): one byte per character, every one a byte
  const editorText = () => (text === null ? (text = editor.getText()) : text);
  const editor = asm68Editor.create($('editor'), {
    text: '',
    onChange: (made) => {
      performance.mark('asm68-change');
      text = null;
      changes++;
      for (const edit of made) edits.push(edit);
      schedule();
    },
    kindsOf: (line) => asm68highlight.lineKinds(grammar, line),
    hover: (line, character) => hoverText(line, character),
  });

  // The editor turns CR and CR LF into LF: a program that came in whole (a link, an example)
  // keeps its own bytes for the assembler until it is edited.
  let given = '', givenShown = '', givenChanges = -1;
  let givenOwn = false;  // the program that came in holds bytes the editor does not show
  function setProgram(program) {
    editor.setText(program);
    given = program;
    givenShown = editorText();
    givenChanges = changes;
    givenOwn = given !== givenShown;
  }

  // Whether the editor shows a program that came in whole with bytes of its own (not edited,
  // or edited back).
  const showsGiven = () => givenOwn && (changes === givenChanges ||
    (editor.length() === givenShown.length && editorText() === givenShown));

  // The source as the assembler gets it: one byte per character.
  const sourceText = () => (showsGiven() ? given : editorText());
  const sourceBytes = () => textToBytes(sourceText());

  function options() {
    return [$('opt-s').checked ? '-s' : '', $('opt-t').checked ? '-t' : ''].filter(Boolean).join(' ');
  }

  // Assembles the editor's text now and shows the outputs; the language server's analysis
  // follows in a task of its own, so that the listing is drawn first.
  function update() {
    clearTimeout(timer);
    timer = 0;
    if (!asm) return;
    performance.mark('asm68-run');
    const started = performance.now();
    const cpu = Number($('cpu').value);
    // The program into the module: the edits alone when it holds the editor's text, else whole.
    if (showsGiven()) {
      last = asm.assembleText(cpu, 'prog', options(), given);
      mirrored = -1;
    } else if (mirrored >= 0 && mirrored === asm.sourceWrites && asm.editSource(edits)) {
      last = asm.assembleSource(cpu, 'prog', options());
      mirrored = asm.sourceWrites;
    } else {
      last = asm.assembleText(cpu, 'prog', options(), editorText());
      mirrored = last.fits ? asm.sourceWrites : -1;
    }
    edits = [];
    performance.mark('asm68-ran');
    last.changes = changes;  // the editor's text it is of
    // The module holds the editor's text as its bytes: the analysis can take them from there.
    last.written = mirrored;
    const listing = last.listing;
    showText($('listing'), listing);
    showText($('srec'), last.object);
    showText($('console'), last.console);
    const symbols = listing.indexOf('\nSymbols:\n');
    setText($('symbols'), symbols >= 0 ? listing.slice(symbols + 1).replace(/\nTotal error\(s\)[^\n]*\n?$/, '\n')
      : $('opt-s').checked ? '' : '(the symbol list comes with -s)');
    setText($('status'), 'exit status ' + last.status);
    lastRunMs = performance.now() - started;
    clearTimeout(analysisTimer);
    analysisTimer = -1;
    requestAnimationFrame(() => { if (analysisTimer === -1) analysisTimer = setTimeout(analyse, 0); });
  }

  // A text set again unchanged still makes the browser lay its box out anew.
  function setText(element, value) {
    if (element.textContent !== value) element.textContent = value;
  }

  // Puts text into pre in blocks of CHUNK lines and replaces only the blocks that changed: a
  // key changes a line or two of a long listing, and the browser lays out what is new (and,
  // with content-visibility, only what is in sight). The pre's textContent is the whole text.
  // The blocks shown are kept as texts too, so that finding the changed ones reads no node.
  const CHUNK = 200;
  const shownBlocks = new Map();  // pre: the texts of its blocks
  function showText(pre, text) {
    const blocks = [];
    for (let at = 0, n = 0; at < text.length; n++) {
      let end = at;
      for (let i = 0; i < CHUNK && end < text.length; i++) {
        const feed = text.indexOf('\n', end);
        end = feed < 0 ? text.length : feed + 1;
      }
      blocks.push(text.slice(at, end));
      at = end;
    }
    const old = pre.children;
    if (pre.firstChild && pre.firstChild.nodeType === Node.TEXT_NODE) pre.textContent = '';
    const before = shownBlocks.get(pre) || [];
    shownBlocks.set(pre, blocks);
    for (let i = 0; i < blocks.length; i++) {
      if (i < old.length) {
        if (before[i] !== blocks[i]) old[i].textContent = blocks[i];
        continue;
      }
      const block = document.createElement('span');
      block.className = 'block';
      block.textContent = blocks[i];
      pre.appendChild(block);
    }
    while (old.length > blocks.length) pre.lastChild.remove();
  }

  // The language server's diagnostics of the editor's text, and the downloads.
  function analyse() {
    clearTimeout(analysisTimer);
    analysisTimer = 0;
    if (!asm || !last) return;
    performance.mark('asm68-analysis');
    version++;
    // The server takes the text from the module when the last assembly left it there as it is
    // now; else (a program with its own line ends, a character no byte stands for, a key since
    // the assembly) it is sent whole.
    if (last.changes === changes && last.written >= 0 && last.written === asm.sourceWrites) {
      takeBodies(asm.changeToSource(URI, version));
    } else {
      takeBodies(asm.sendBodies({ jsonrpc: '2.0', method: 'textDocument/didChange',
        params: { textDocument: { uri: URI, version: version }, contentChanges: [{ text: editorText() }] } }));
    }
    paint();
    performance.measure('asm68-analysis', 'asm68-analysis');
  }

  // A run that is quick enough is made at once, before the editor draws the key, so that the
  // key and its listing come in one frame; a slower one waits for a pause of the keys.
  let lastRunMs = 0;
  const QUICK_MS = 50;
  function schedule() {
    clearTimeout(timer);
    if (lastRunMs < QUICK_MS) {
      timer = -1;
      queueMicrotask(() => { if (timer === -1) update(); });
    } else {
      timer = setTimeout(update, DEBOUNCE_MS);
    }
  }

  // The downloads, made from the last run when one is about to be used (pressed, focused, its
  // menu opened) rather than at every key: a long program's cost 7 ms of each analysis.
  let downloadsOf = null;  // the run they were made of
  function makeDownloads() {
    if (!last || downloadsOf === last) return;
    downloadsOf = last;
    setDownload('dl-s19', textToBytes(last.object), 'text/plain');
    setDownload('dl-lst', textToBytes(last.listing), 'text/plain');
    setDownload('dl-bin', binaryImage(last.object), 'application/octet-stream');
  }

  function setDownload(id, bytes, type) {
    if (urls[id]) URL.revokeObjectURL(urls[id]);
    urls[id] = URL.createObjectURL(new Blob([bytes], { type: type }));
    $(id).href = urls[id];
  }

  // The object's bytes from its lowest to its highest address, the gaps $FF. (Placed straight
  // into a 64 KiB image: a list of every byte first cost more than the rest of the analysis.)
  function binaryImage(records) {
    const memory = new Uint8Array(0x10000).fill(0xFF);
    let low = 0x10000, high = -1;
    for (const record of records.split('\n')) {
      if (!/^S1[0-9A-F]{8,}/.test(record)) continue;
      const count = parseInt(record.substr(2, 2), 16) - 3;
      const address = parseInt(record.substr(4, 4), 16);
      for (let i = 0; i < count; i++) {
        const at = (address + i) & 0xFFFF;
        memory[at] = parseInt(record.substr(8 + 2 * i, 2), 16);
        if (at < low) low = at;
        if (at > high) high = at;
      }
    }
    if (high < 0) return new Uint8Array(0);
    return memory.slice(low, high + 1);
  }

  let newList = true;  // diagnostics holds a list the editor has not drawn
  function takeDiagnostics(messages) {
    for (const m of messages) {
      if (m.method !== 'textDocument/publishDiagnostics' || m.params.uri !== URI) continue;
      diagnostics = m.params.diagnostics;
      newList = true;
      publishedText = null;
      listProblems();
    }
  }

  // The same from the messages' JSON texts. A publication for the page's document whose list
  // is, as text, the list of the last one is not read again: a key in a comment or a blank
  // changes no diagnostic, and the list of a long program is a megabyte of JSON.
  const PUBLICATION = '{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"diagnostics":[';
  const PUBLICATION_END = '],"uri":' + JSON.stringify(URI) + ',';
  let publishedText = null;  // the list of the last publication, as the server wrote it
  function takeBodies(bodies) {
    for (const body of bodies) {
      const end = body.startsWith(PUBLICATION) ? body.lastIndexOf(PUBLICATION_END) : -1;
      if (end < 0) {
        takeDiagnostics([JSON.parse(body)]);
        continue;
      }
      const list = body.slice(PUBLICATION.length - 1, end + 1);
      if (list === publishedText) continue;
      takeDiagnostics([JSON.parse(body)]);
      publishedText = list;
    }
  }

  // The diagnostics in the editor: lines marked, ranges underlined, texts under their lines.
  function paint() {
    editor.setDiagnostics(diagnostics, !newList);
    newList = false;
  }

  // The list under the editor, from the last publication; rebuilt only when what it shows
  // changed (a key in a comment or a blank changes nothing in it).
  let listed = '';
  function listProblems() {
    const shown = diagnostics.slice(0, 500);
    const key = JSON.stringify(shown);
    if (key === listed) return;
    listed = key;
    const list = $('problems');
    list.textContent = '';
    for (const d of shown) {
      const item = document.createElement('li');
      const kind = d.severity === 1 ? 'error' : d.severity === 2 ? 'warning' : 'hint';
      item.className = kind;
      item.dataset.line = d.range.start.line + 1;
      item.textContent = 'line ' + (d.range.start.line + 1) + ': ' + kind + ': ' + d.message;
      item.addEventListener('click', () => goToLine(d.range.start.line, d.range.start.character));
      list.appendChild(item);
    }
  }

  const goToLine = (line, character) => editor.goTo(line, character);

  // The hover text of a place ("" when there is none), with the markdown's marks taken out.
  function hoverText(line, character) {
    if (!asm) return '';
    flush();
    const answer = asm.request('textDocument/hover',
      { textDocument: { uri: URI }, position: { line: line, character: character } }).answer;
    const value = answer && answer.result && answer.result.contents ? answer.result.contents.value || '' : '';
    return value.replace(/\*\*|`/g, '');
  }

  // --- the link: #cpu=6801&src=BASE64URL of the source's bytes ---
  function linkOf() {
    const base64 = btoa(bytesToText(sourceBytes())).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    return '#cpu=' + $('cpu').value + '&src=' + base64;
  }

  // Takes the program of the address' fragment; false when it holds none.
  function fromFragment() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const encoded = fields.get('src');
    if (encoded === null) return false;
    const cpu = fields.get('cpu');
    if (cpu === '6800' || cpu === '6801') $('cpu').value = cpu;
    try {
      setProgram(atob(encoded.replace(/-/g, '+').replace(/_/g, '/')));
    } catch (e) {
      setProgram('* the link holds no readable program\n');
    }
    return true;
  }

  // --- wiring ---
  for (const example of ASM68_EXAMPLES) {
    const option = document.createElement('option');
    option.value = example.name;
    option.textContent = example.name;
    $('example').appendChild(option);
  }
  $('example').addEventListener('change', () => {
    const example = ASM68_EXAMPLES.find((e) => e.name === $('example').value);
    if (!example) return;
    setProgram(example.text);
    $('cpu').value = String(example.cpu);
    configure();
    update();
  });
  function configure() {
    if (asm) takeDiagnostics(asm.notify('workspace/didChangeConfiguration', { settings: { asm68: { cpu: $('cpu').value } } }));
  }
  $('cpu').addEventListener('change', () => { configure(); update(); });
  $('opt-s').addEventListener('change', update);
  $('opt-t').addEventListener('change', update);
  for (const id of ['dl-s19', 'dl-lst', 'dl-bin']) {
    for (const type of ['pointerdown', 'focus', 'contextmenu', 'click']) $(id).addEventListener(type, makeDownloads);
  }
  $('link').addEventListener('click', () => {
    history.replaceState(null, '', linkOf());
    $('status').textContent = 'the address now holds the program: copy it to link it';
  });
  window.addEventListener('hashchange', () => { if (fromFragment()) { configure(); update(); } });

  // Without a link the page opens on an example of vorik's, named in the menu, so that a
  // program typed over it is assembled for the processor the menu shows.
  if (!fromFragment()) {
    const first = ASM68_EXAMPLES.find((e) => String(e.cpu) === '6801') || ASM68_EXAMPLES[0];
    if (first) {
      setProgram(first.text);
      $('cpu').value = String(first.cpu);
      $('example').value = first.name;
    }
  }
  createAsm68().then((module) => {
    asm = new Asm68(module);
    asm.request('initialize', { processId: null, rootUri: null,
      capabilities: { general: { positionEncodings: ['utf-8'] } }, initializationOptions: { cpu: $('cpu').value } });
    asm.notify('initialized', {});
    version = 1;
    takeDiagnostics(asm.notify('textDocument/didOpen',
      { textDocument: { uri: URI, languageId: 'asm68', version: version, text: editorText() } }));
    update();
    document.body.dataset.ready = 'true';
  });

  // For the tests and the benchmark.
  // Shows text (one character per byte) for the processor cpu, assembled.
  function load(text, cpu) {
    setProgram(text);
    $('example').value = '';  // the text is no example's
    $('cpu').value = String(cpu);
    configure();
    update();
  }

  // Runs what is due now: the assembly and the analysis.
  function flush() {
    if (timer) update();
    if (analysisTimer) analyse();
  }

  window.playground = { load: load, update: update, flush: flush, hoverText: hoverText, pointOf: editor.pointOf,
    linkOf: linkOf, text: editorText, editor: editor,
    binaryImage: binaryImage, last: () => last, diagnostics: () => diagnostics };
})();
