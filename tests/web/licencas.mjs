// The site carries the licence of what it is made of: Quibrel's own, that
// of every npm package it bundles (each package of the lock that is no
// development dependency), as npm ci installed it, and those of what
// emscripten compiles into the module; the page says its version and links
// the notices.
//
// Usage: node licencas.mjs SITIO FONTES NPM VERSAO
//   SITIO   the built site (build/web)
//   FONTES  the source tree, with LICENSE and web/package-lock.json
//   NPM     the folder npm ci installed into (build/npm)
//   VERSAO  the project's version

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

const [sitio, fontes, npm] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const versao = process.argv[5];
const licencas = fs.readFileSync(path.join(sitio, 'licencas.txt'), 'utf8');

/// The words of a text, so that a licence is found whatever its line ends
/// and the spaces around it.
const palavras = (texto) => texto.split(/\s+/).filter(Boolean).join(' ');

test("Quibrel's licence", () => {
  assert.ok(palavras(licencas).includes(palavras(fs.readFileSync(path.join(fontes, 'LICENSE'), 'utf8'))));
});

test('the licence of every bundled npm package', () => {
  const bloqueio = JSON.parse(fs.readFileSync(path.join(fontes, 'web', 'package-lock.json'), 'utf8'));
  const agrupados = Object.entries(bloqueio.packages).filter(([caminho, pacote]) => caminho && !pacote.dev);
  assert.ok(agrupados.length > 0, 'the lock names no bundled package');
  for (const [caminho, pacote] of agrupados) {
    const nome = caminho.slice(caminho.lastIndexOf('node_modules/') + 'node_modules/'.length);
    const pasta = path.join(npm, caminho);
    const licenca = fs.readdirSync(pasta).find((f) => /^(licen[cs]e|copying)(\.|$)/i.test(f));
    assert.ok(licenca, `${nome} installs no licence file`);
    assert.ok(licencas.includes(`${nome} ${pacote.version}`), `licencas.txt does not name ${nome} ${pacote.version}`);
    assert.ok(palavras(licencas).includes(palavras(fs.readFileSync(path.join(pasta, licenca), 'utf8'))),
      `licencas.txt lacks the licence of ${nome}`);
  }
});

test('the licences of what the compiler puts into the module', () => {
  const emscripten = fs.readFileSync(path.join(fontes, 'web', 'avisos', 'emscripten.txt'), 'utf8');
  assert.ok(palavras(licencas).includes(palavras(emscripten)), "licencas.txt lacks Emscripten's licence");
  assert.ok(licencas.includes('Rich Felker'), "licencas.txt lacks musl's licence");
});

test('the page shows its version and links the notices', () => {
  const pagina = fs.readFileSync(path.join(sitio, 'index.html'), 'utf8');
  assert.ok(pagina.includes(`Quibrel ${versao},`), 'the page does not say its version');
  assert.ok(pagina.includes('href="licencas.txt"'), 'the page does not link licencas.txt');
});
