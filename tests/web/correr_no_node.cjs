// The web build's module run under node as the native program runs piped:
// its data files from the working folder, the command script on standard
// input, read as the shell asks for it (so that a program can type a line
// at a time at its prompt, as make bench does), the code page 860 bytes on
// standard output, a whole write at a time (make bench times a DIR of 50 MB
// through it). The arguments after SITIO are the module's own, as the
// page gives it --alargado.
//
// Usage: node correr_no_node.cjs SITIO [ARGUMENTO...] < guiao > saida

'use strict';

const fs = require('node:fs');
const path = require('node:path');

const sitio = path.resolve(process.argv[2]);
const criarQuibrel = require(path.join(sitio, 'quibrel.js'));

// What the page gives it too: the files that are there, by their names.
const ficheiros = {};
for (const nome of ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT']) {
  try {
    if (fs.statSync(nome).isFile()) ficheiros[nome] = new Uint8Array(fs.readFileSync(nome));
  } catch {
    // Absent: the session says so.
  }
}

/// Up to `length` bytes of standard input, as many as a read(2) of it gives.
function lerEntrada(buffer, offset, length) {
  for (;;) {
    try {
      return fs.readSync(0, buffer, offset, length, null);
    } catch (erro) {
      if (erro.code !== 'EAGAIN') throw erro;
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1);
    }
  }
}

function escreverTudo(bytes) {
  for (let feitos = 0; feitos < bytes.length; ) {
    try {
      feitos += fs.writeSync(1, bytes, feitos);
    } catch (erro) {
      if (erro.code !== 'EAGAIN') throw erro;
    }
  }
}

criarQuibrel({
  // Only those given after SITIO: under node the module would take this
  // script's own.
  arguments: process.argv.slice(3),
  ficheiros,
  preRun: [
    (modulo) => {
      // The standard streams made here, so that each read and write is
      // whole rather than a byte per call, and a read gives what a line
      // typed at the prompt holds without waiting for more.
      modulo.FS.init(() => null, () => {}, null);
      const entrada = modulo.FS.streams[0];
      entrada.stream_ops = Object.assign({}, entrada.stream_ops, {
        read: (stream, buffer, offset, length) => lerEntrada(buffer, offset, length),
      });
      const saida = modulo.FS.streams[1];
      saida.stream_ops = Object.assign({}, saida.stream_ops, {
        write: (stream, buffer, offset, length) => {
          escreverTudo(buffer.subarray(offset, offset + length));
          return length;
        },
      });
    },
  ],
  aoAcabar: (estado) => {
    process.exitCode = estado;
  },
  onAbort: () => {
    process.exitCode = 134;
  },
});
