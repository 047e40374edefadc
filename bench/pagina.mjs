// The web page on a big picture, in headless Chromium, against the native
// program piped: DIR and CD after the first command (best of three), the
// first command, and the page's memory. The picture is the sample's
// listing followed by GIB GiB of NUL bytes, sparse on disk, as the
// visitors' test makes it. Writes docs/figuras/pagina.json for the table of
// docs/web.md (tools/figuras escrever puts the figures in).
//
// Usage: node bench/pagina.mjs SITIO NPM CHROMIUM QUIBREL [GIB]

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { abrirChromium, ajudasNaPagina, ferramentas } from '../tests/web/chromium.mjs';
import { servir } from '../tests/web/servidor.mjs';

const [sitio, npm, chromium, quibrel] = process.argv.slice(2, 6).map((p) => path.resolve(p));
const gib = Number(process.argv[6] ?? 2);
const rondas = 3;
const prazoMs = 600_000;

const pasta = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-bench-pagina-'));
const disco = path.join(pasta, 'DISCO.TXT');
fs.copyFileSync(path.join(sitio, 'DISCO.TXT'), disco);
fs.truncateSync(disco, gib * 1024 ** 3 + fs.statSync(disco).size);

/// The native program's best of `rondas` for `guiao`, less a run with none.
function nativo(guiao) {
  const correr = (entrada) => {
    const inicio = process.hrtime.bigint();
    spawnSync(quibrel, [], { cwd: pasta, input: entrada, stdio: ['pipe', 'ignore', 'ignore'] });
    return Number(process.hrtime.bigint() - inicio) / 1e6;
  };
  const melhor = (entrada) => Math.min(...Array.from({ length: rondas }, () => correr(entrada)));
  return Math.max(1, melhor(guiao) - melhor(''));
}

const servidor = await servir(sitio, { isolada: true });
const { navegador, fechar } = await abrirChromium(npm, chromium, ['--enable-blink-features=ForceEagerMeasureMemory']);
try {
  const pagina = await navegador.newPage();
  await pagina.setViewport({ width: 1366, height: 768 });
  await pagina.evaluateOnNewDocument(ajudasNaPagina);
  await pagina.goto(servidor.endereco, { waitUntil: 'load' });
  const { noFim } = ferramentas(pagina);
  await noFim('C:\\ >');
  await (await pagina.$('#abrir-ficheiros')).uploadFile(disco);
  await noFim('C:\\ >', prazoMs);
  /// From Enter to the prompt `fim` as the last row, typed at `antes`.
  const cronometrar = async (antes, linha, fim) => {
    await pagina.keyboard.type(linha);
    await noFim(`${antes} ${linha}`);
    const visto = pagina.evaluate((x, p) => window.__quando(x, p, 'ultima'), fim, prazoMs);
    await pagina.keyboard.press('Enter');
    return (await visto) - await pagina.evaluate(() => window.__enter);
  };
  const medidas = { gib, primeiro_ms: Math.round(await cronometrar('C:\\ >', 'dir', 'C:\\ >')) };
  let dir = Infinity;
  let cd = Infinity;
  for (let vez = 0; vez < rondas; vez++) {
    dir = Math.min(dir, await cronometrar('C:\\ >', 'dir', 'C:\\ >'));
    cd = Math.min(cd, await cronometrar('C:\\ >', 'cd dos', 'C:\\DOS >'));
    cd = Math.min(cd, await cronometrar('C:\\DOS >', 'cd \\', 'C:\\ >'));
  }
  medidas.pagina_dir_ms = Math.round(dir);
  medidas.pagina_cd_ms = Math.round(cd);
  medidas.memoria_mib = Math.round(await pagina.evaluate(async () =>
    (await performance.measureUserAgentSpecificMemory()).bytes) / 1024 ** 2 * 10) / 10;
  medidas.nativo_dir_ms = Math.round(nativo('dir\n'));
  medidas.nativo_cd_ms = Math.round(nativo('cd dos\n'));
  medidas.vezes_o_nativo_dir = Math.round(medidas.pagina_dir_ms / medidas.nativo_dir_ms * 10) / 10;
  medidas.vezes_o_nativo_cd = Math.round(medidas.pagina_cd_ms / medidas.nativo_cd_ms * 10) / 10;
  const figuras = new URL('../docs/figuras/', import.meta.url);
  fs.mkdirSync(figuras, { recursive: true });
  fs.writeFileSync(new URL('pagina.json', figuras), `${JSON.stringify({ grande: medidas }, null, 2)}\n`);
  console.log(JSON.stringify(medidas));
} finally {
  await fechar();
  await servidor.fechar();
  fs.rmSync(pasta, { recursive: true, force: true });
}
