// The WebAssembly build under node writes the same bytes as the native
// program, piped, for every kept fuzz input (seeds and findings, each cut
// into its command script and data files) and for some scripts of our own
// on the sample disk.
//
// Usage: node mesmos_bytes.mjs QUIBREL SITIO FUZZ AMOSTRA
//   QUIBREL  the native program (build/quibrel)
//   SITIO    the built site (build/web)
//   FUZZ     tests/fuzz, with semente/ and achados/
//   AMOSTRA  the sample disk (samples/disco)

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const [quibrel, sitio, fuzz, amostra] = process.argv.slice(2).map((p) => path.resolve(p));
const noNode = path.join(path.dirname(fileURLToPath(import.meta.url)), 'correr_no_node.cjs');
const nomes = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'];
const separador = 0xff;

/// A kept fuzz input: its first two bytes drive the in-process harness
/// only; the rest is cut at 0xFF into the script and the files it reaches.
function partesDe(entrada) {
  const partes = [];
  let inicio = 2;
  while (partes.length < nomes.length) {
    const fim = entrada.indexOf(separador, inicio);
    if (fim < 0) break;
    partes.push(entrada.subarray(inicio, fim));
    inicio = fim + 1;
  }
  partes.push(entrada.subarray(Math.min(inicio, entrada.length)));
  const [guiao, ...ficheiros] = partes;
  return { guiao, ficheiros: Object.fromEntries(ficheiros.map((bytes, i) => [nomes[i], bytes])) };
}

const discoDaAmostra = Object.fromEntries(nomes.map((nome) => [nome, fs.readFileSync(path.join(amostra, nome))]));
// What a 32-bit wasm might get wrong where the native program does not:
// long lines, every byte value, an end of input inside a key wait.
const guioesDaAmostra = {
  'input ends in the key wait of DIR /P': 'cd dos\ndir /p\n',
  'a command line of 10,000 bytes': `cd ${'x'.repeat(10000)}\ndir\ncd..\ndir\n`,
  'CR LF lines and no last line end': 'cd dos\r\ndir\r\ncd util\r\nver',
  'every byte value in commands': Buffer.concat([
    Buffer.from([...Array(256).keys()].filter((b) => b !== 0x0a)),
    Buffer.from('\ncd \\jogos\\a\x80\x8eo\ndir\ndelay 65536\ndelay\nhelp\nexit\n', 'latin1'),
  ]),
};

const casos = [];
for (const pasta of ['semente', 'achados']) {
  const onde = path.join(fuzz, pasta);
  if (!fs.existsSync(onde)) continue;
  for (const nome of fs.readdirSync(onde).filter((n) => !n.startsWith('.')).sort()) {
    casos.push({ nome: `${pasta}/${nome}`, ...partesDe(fs.readFileSync(path.join(onde, nome))) });
  }
}
for (const [nome, guiao] of Object.entries(guioesDaAmostra)) {
  casos.push({ nome: `sample disk: ${nome}`, guiao: Buffer.from(guiao, 'latin1'), ficheiros: discoDaAmostra });
}

/// Runs `programa` in `pasta` with the script on standard input.
function correr(programa, argumentos, pasta, guiao) {
  return new Promise((resolver, rejeitar) => {
    const entrada = fs.openSync(guiao, 'r');
    const filho = spawn(programa, argumentos, { cwd: pasta, stdio: [entrada, 'pipe', 'inherit'] });
    fs.closeSync(entrada);
    const saida = [];
    filho.stdout.on('data', (bytes) => saida.push(bytes));
    filho.on('error', rejeitar);
    filho.on('close', (estado) => resolver({ estado, saida: Buffer.concat(saida) }));
  });
}

/// At most `quantos` at a time: each run waits its second of start-up.
async function emParalelo(tarefas, quantos) {
  const resultados = [];
  let proxima = 0;
  await Promise.all(Array.from({ length: quantos }, async () => {
    while (proxima < tarefas.length) {
      const i = proxima++;
      resultados[i] = await tarefas[i]();
    }
  }));
  return resultados;
}

test('the WebAssembly build writes the bytes of the native program', async (t) => {
  assert.ok(casos.length > 10, `only ${casos.length} cases under ${fuzz}`);
  const raiz = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-mesmos-bytes-'));
  t.after(() => fs.rmSync(raiz, { recursive: true, force: true }));
  const corridas = await emParalelo(casos.map((caso, i) => async () => {
    const pasta = path.join(raiz, String(i));
    fs.mkdirSync(pasta);
    for (const [nome, bytes] of Object.entries(caso.ficheiros)) fs.writeFileSync(path.join(pasta, nome), bytes);
    const guiao = path.join(raiz, `${i}.guiao`);
    fs.writeFileSync(guiao, caso.guiao);
    const [nativo, web] = await Promise.all([
      correr(quibrel, [], pasta, guiao),
      correr(process.execPath, [noNode, sitio], pasta, guiao),
    ]);
    return { nativo, web };
  }), Math.max(2, Math.min(8, os.availableParallelism() / 2)));

  for (const [i, caso] of casos.entries()) {
    await t.test(caso.nome, () => {
      const { nativo, web } = corridas[i];
      assert.equal(web.estado, nativo.estado);
      assert.ok(nativo.saida.length > 0);
      if (!web.saida.equals(nativo.saida)) {
        let onde = 0;
        while (web.saida[onde] === nativo.saida[onde]) onde++;
        assert.fail(`${web.saida.length} bytes against ${nativo.saida.length}, apart from byte ${onde}: ` +
          `${JSON.stringify(web.saida.subarray(onde, onde + 40).toString('latin1'))} against ` +
          `${JSON.stringify(nativo.saida.subarray(onde, onde + 40).toString('latin1'))}`);
      }
    });
  }
});
