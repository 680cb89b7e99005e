// SPDX-License-Identifier: MIT
// The calls of the WebAssembly engine as the page and the Node tests use them: byte arrays in,
// byte arrays out, and the language server spoken to in JSON-RPC messages.
(function (root) {
  'use strict';

  const OUT_OBJECT = 0, OUT_LISTING = 1, OUT_CONSOLE = 2, OUT_LSP = 3;

  // Wraps a module made by createAsm68().
  function Asm68(module) {
    this.m = module;
    this.nextId = 1;
    this.sourceWrites = 0;  // programs written into the module so far
  }

  // A copy of output which of the last call.
  Asm68.prototype.output = function (which) {
    const at = this.m._pg_output(which);
    return this.m.HEAPU8.slice(at, at + this.m._pg_output_size(which));
  };

  // Output which of the last call as text, one character per byte, read where it lies.
  Asm68.prototype.outputText = function (which) {
    const at = this.m._pg_output(which);
    return bytesToText(this.m.HEAPU8.subarray(at, at + this.m._pg_output_size(which)));
  };

  // A C string on the heap, to be freed by the caller.
  Asm68.prototype.cString = function (text) {
    const size = this.m.lengthBytesUTF8(text) + 1;
    const at = this.m._malloc(size);
    this.m.stringToUTF8(text, at, size);
    return at;
  };

  // Runs vorik (cpu 6801) or halde (6800) as "PROGRAM name options" over source (a
  // Uint8Array); returns the exit status and the object file, listing and console as bytes.
  Asm68.prototype.assemble = function (cpu, name, options, source) {
    const at = this.m._pg_source(source.length);
    this.m.HEAPU8.set(source, at);
    this.sourceWrites++;
    const status = this.run(cpu, name, options);
    return {
      status: status,
      object: this.output(OUT_OBJECT),
      listing: this.output(OUT_LISTING),
      console: this.output(OUT_CONSOLE),
    };
  };

  // The same for the text of the page (one byte per character, '?' for a character no byte
  // stands for), with the outputs as texts of one character per byte; fits says whether every
  // character of the text was a byte. The text is written into the module once, where the
  // language server can take it too (changeToSource).
  Asm68.prototype.assembleText = function (cpu, name, options, text) {
    const fits = this.writeSource(text);
    const run = this.assembleSource(cpu, name, options);
    run.fits = fits;
    return run;
  };

  // The same for the program as it is in the module (after editSource, say).
  Asm68.prototype.assembleSource = function (cpu, name, options) {
    const status = this.run(cpu, name, options);
    return {
      status: status,
      fits: true,
      object: this.outputText(OUT_OBJECT),
      listing: this.outputText(OUT_LISTING),
      console: this.outputText(OUT_CONSOLE),
    };
  };

  // Makes edits ({ at, removed, text }: removed characters from at replaced with text, each
  // at its place once the ones before it are made) to the program in the module, one byte per
  // character; false, the program left part way, at a character no byte stands for or a
  // place outside the program.
  Asm68.prototype.editSource = function (edits) {
    this.sourceWrites++;
    for (const edit of edits) {
      const at = this.m._pg_input(edit.text.length);
      const room = this.m.HEAPU8.subarray(at, at + edit.text.length);
      for (let i = 0; i < edit.text.length; i++) {
        const code = edit.text.charCodeAt(i);
        if (code > 255) return false;
        room[i] = code;
      }
      if (this.m._pg_edit(edit.at, edit.removed, edit.text.length) < 0) return false;
    }
    return true;
  };

  // Writes text as the program's bytes straight into the module; whether every character fit
  // in a byte. (The browser's own encoder writes a text of ASCII alone; it stops short at the
  // first other character, and the rest is written a character at a time.)
  Asm68.prototype.writeSource = function (text) {
    const at = this.m._pg_source(text.length);
    const room = this.m.HEAPU8.subarray(at, at + text.length);
    this.sourceWrites++;
    let done = 0;
    if (encoder && encoder.encodeInto) {
      const { read, written } = encoder.encodeInto(text, room);
      if (read === written) done = read;  // the characters read were ASCII, one byte each
      else done = asciiPrefix(room, written);
    }
    let fits = true;
    for (let i = done; i < text.length; i++) {
      const code = text.charCodeAt(i);
      if (code > 255) fits = false;
      room[i] = code < 256 ? code : 0x3F;  // '?' for what no byte stands for
    }
    return fits;
  };

  // How many of the first count bytes are below $80.
  function asciiPrefix(bytes, count) {
    let i = 0;
    while (i < count && bytes[i] < 0x80) i++;
    return i;
  }

  // Runs the program as it is in the module (see assemble); returns the exit status.
  Asm68.prototype.run = function (cpu, name, options) {
    const namePtr = this.cString(name), optionsPtr = this.cString(options);
    const status = this.m._pg_assemble(cpu, namePtr, optionsPtr);
    this.m._free(namePtr);
    this.m._free(optionsPtr);
    return status;
  };

  // Sends one message (an object) to the language server; returns the messages it wrote.
  Asm68.prototype.send = function (message) {
    return this.sendBodies(message, false).map((body) => JSON.parse(body));
  };

  // The same, the messages as their JSON texts; with fromSource, see changeToSource.
  Asm68.prototype.sendBodies = function (message, fromSource) {
    const body = new TextEncoder().encode(JSON.stringify(message));
    const at = this.m._pg_input(body.length);
    this.m.HEAPU8.set(body, at);
    this.m._pg_lsp(body.length, fromSource ? 1 : 0);
    const out = this.m._pg_output(OUT_LSP);
    return unframeBodies(this.m.HEAPU8.subarray(out, out + this.m._pg_output_size(OUT_LSP)));
  };

  // Tells the language server that document uri is now the program in the module, as its
  // bytes lie there (written from a text whose characters were all bytes); returns the JSON
  // texts of the messages it wrote.
  Asm68.prototype.changeToSource = function (uri, version) {
    return this.sendBodies({ jsonrpc: '2.0', method: 'textDocument/didChange',
      params: { textDocument: { uri: uri, version: version }, contentChanges: [{ text: '' }] } }, true);
  };

  // Sends a request with a fresh id; returns every message written, the answer among them.
  Asm68.prototype.request = function (method, params) {
    const id = this.nextId++;
    const messages = this.send({ jsonrpc: '2.0', id: id, method: method, params: params });
    return { answer: messages.find((m) => m.id === id && !m.method), messages: messages };
  };

  Asm68.prototype.notify = function (method, params) {
    return this.send({ jsonrpc: '2.0', method: method, params: params });
  };

  // The bodies of "Content-Length: N\r\n\r\nBODY" messages, from the bytes the server wrote
  // or from their text (lengths count UTF-8 bytes, so a text is encoded first).
  function unframe(output) {
    const bytes = typeof output === 'string' ? new TextEncoder().encode(output) : output;
    return unframeBodies(bytes).map((body) => JSON.parse(body));
  }

  // The same, each body as its text.
  function unframeBodies(bytes) {
    const bodies = [];
    let at = 0;
    while (at < bytes.length) {
      const headerEnd = indexOfCrlf2(bytes, at);
      if (headerEnd < 0) break;
      const header = utf8.decode(bytes.subarray(at, headerEnd));
      const found = /Content-Length: *(\d+)/i.exec(header);
      if (!found) break;
      const start = headerEnd + 4, end = start + Number(found[1]);
      bodies.push(utf8.decode(bytes.subarray(start, end)));
      at = end;
    }
    return bodies;
  }

  function indexOfCrlf2(bytes, from) {
    for (let i = from; i + 3 < bytes.length; i++) {
      if (bytes[i] === 13 && bytes[i + 1] === 10 && bytes[i + 2] === 13 && bytes[i + 3] === 10) return i;
    }
    return -1;
  }

  // Bytes as a string of the same length, one character per byte (U+0000 to U+00FF), and back:
  // the page shows and edits sources and listings byte for byte.
  // (Each byte widened to a UTF-16 unit and decoded natively: far faster than building the
  // string a chunk at a time; "latin1" decoders would read $80-$9F as windows-1252.)
  const utf16 = typeof TextDecoder !== 'undefined' ? new TextDecoder('utf-16le') : null;
  const utf8 = typeof TextDecoder !== 'undefined' ? new TextDecoder('utf-8') : null;
  const encoder = typeof TextEncoder !== 'undefined' ? new TextEncoder() : null;

  // Whether bytes are all below $80: then their UTF-8 reading is the same text, and the
  // browser's UTF-8 decoder reads them several times faster than the widened copy. (A
  // listing of an ASCII source is ASCII; it is read at every key.)
  function isAscii(bytes) {
    const whole = bytes.byteOffset % 4 === 0 ? bytes.length >> 2 : 0;
    if (whole > 0) {
      const words = new Uint32Array(bytes.buffer, bytes.byteOffset, whole);
      for (let i = 0; i < whole; i++) {
        if (words[i] & 0x80808080) return false;
      }
    }
    for (let i = whole << 2; i < bytes.length; i++) {
      if (bytes[i] & 0x80) return false;
    }
    return true;
  }

  function bytesToText(bytes) {
    if (utf8 && isAscii(bytes)) return utf8.decode(bytes);
    if (utf16) return utf16.decode(new Uint16Array(bytes));
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return text;
  }

  function textToBytes(text) {
    // A text of ASCII alone encodes to one byte per character, the same bytes: the native
    // encoder's answer is kept when its length says so.
    if (encoder) {
      const encoded = encoder.encode(text);
      if (encoded.length === text.length) return encoded;
    }
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) {
      const code = text.charCodeAt(i);
      bytes[i] = code < 256 ? code : 0x3F;  // '?' for what no byte stands for
    }
    return bytes;
  }

  const api = { Asm68: Asm68, bytesToText: bytesToText, textToBytes: textToBytes, unframe: unframe };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.asm68api = api;
})(typeof self !== 'undefined' ? self : this);
