// The web build's module run under node as the native program runs piped:
// its data files from the working folder, the command script on standard
// input, the code page 860 bytes on standard output.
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
const saida = [];

criarQuibrel({
  // Without arguments, as the native program runs here; under node the
  // module would take this script's own.
  arguments: [],
  ficheiros,
  stdin: () => (lido < guiao.length ? guiao[lido++] : null),
  // Signed bytes, which Buffer.from takes modulo 256.
  stdout: (byte) => saida.push(byte),
  aoAcabar: (estado) => {
    fs.writeSync(1, Buffer.from(saida));
    process.exitCode = estado;
  },
  onAbort: () => {
    process.exitCode = 134;
  },
});
