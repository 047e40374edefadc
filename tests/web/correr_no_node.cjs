// The web build's module run under node as the native program runs piped:
// its data files from the working folder, the command script on standard
// input, the code page 860 bytes on standard output, a whole write at a
// time (make bench times a DIR of 50 MB through it).
//
// Usage: node correr_no_node.cjs SITIO < guiao > saida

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

const guiao = fs.readFileSync(0);
let lido = 0;
const ler = () => (lido < guiao.length ? guiao[lido++] : null);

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
  // Without arguments, as the native program runs here; under node the
  // module would take this script's own.
  arguments: [],
  ficheiros,
  preRun: [
    (modulo) => {
      // The standard streams made here, so that standard output takes each
      // write whole rather than a byte per call.
      modulo.FS.init(ler, () => {}, null);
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
