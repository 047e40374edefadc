// The web build's module under node, for the benchmark: run as
// tests/web/correr_no_node.cjs runs it (data files from the working folder,
// the command script on standard input), but what it writes goes to
// standard output a whole write at a time, not a byte per call, so that a
// long DIR times the module rather than this script.
//
// Usage: node correr_wasm.cjs SITIO < guiao > saida

'use strict';

const fs = require('node:fs');
const path = require('node:path');

const sitio = path.resolve(process.argv[2]);
const criarQuibrel = require(path.join(sitio, 'quibrel.js'));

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
  arguments: [],
  wasmBinary: fs.readFileSync(path.join(sitio, 'quibrel.wasm')),
  ficheiros,
  preRun: [
    (modulo) => {
      // Standard output made here, then given whole writes.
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
