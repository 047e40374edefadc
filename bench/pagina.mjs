// The web page in headless Chromium, timed, against the native program
// piped (less its start): the times of docs/web.md. On the sample disk,
// the banner after the page's load event and DIR of its largest folder; a
// DIR of a block of 1,000,000 lines, the page's longest main-thread task
// during it, and Ctrl-C in one at DELAY 0; CD to the last of 15,000 folders
// and DIR there on a 45 MB picture; and a big picture (the sample's
// listing followed by GIB GiB of NUL bytes, sparse on disk, as the
// visitors' test makes it): its first command, DIR and CD after it, Ctrl-C
// in its first command's search, and the page's memory. Each time is the
// best of three, the longest task the longest seen. Writes
// docs/figuras/pagina.json (tools/figuras escrever puts the figures in).
//
// Usage: node bench/pagina.mjs SITIO NPM CHROMIUM QUIBREL [GIB]

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { abrirChromium, ajudasNaPagina, discoDeUmBloco, ferramentas } from '../tests/web/chromium.mjs';
import { servir } from '../tests/web/servidor.mjs';

const [sitio, npm, chromium, quibrel] = process.argv.slice(2, 6).map((p) => path.resolve(p));
const gib = Number(process.argv[6] ?? 2);
const rondas = 3;
const prazoMs = 600_000;
const prompt = 'C:\\ >';
/// What a session on a picture of DISCO.TXT alone shows first.
const arranque = ['Quibrel 1.0', 'Ficheiro de dados principal encontrado', 'Ficheiro de dados auxiliares não encontrado',
  'Ficheiro de informações gerais não encontrado', prompt].join('\n');

const dados = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-bench-pagina-'));

/// The native program's best of `rondas` for `guiao` in `pasta`, less a run with none.
function nativo(pasta, guiao) {
  const correr = (entrada) => {
    const inicio = process.hrtime.bigint();
    spawnSync(quibrel, [], { cwd: pasta, input: entrada, stdio: ['pipe', 'ignore', 'ignore'] });
    return Number(process.hrtime.bigint() - inicio) / 1e6;
  };
  const melhor = (entrada) => Math.min(...Array.from({ length: rondas }, () => correr(entrada)));
  return Math.max(1, melhor(guiao) - melhor(''));
}

/// A picture of `pastas` folders of `ficheiros` files each, below the
/// root; the last folder's name.
function discoDePastas(pasta, pastas, ficheiros) {
  const partes = ['\r\n O volume na unidade C \x82 GRANDE\r\n O n\xa3mero de s\x82rie do volume \x82 0000-0003\r\n\r\n' +
    'Direct\xa2rio de C:\\\r\n\r\n'];
  const nome = (i) => `PASTA${String(i).padStart(6, '0')}`;
  for (let i = 0; i < pastas; i++) partes.push(`${nome(i)}         <DIR>        01-01-1990   0:00\r\n`);
  partes.push(`       0 ficheiro(s)\r\n\r\n`);
  for (let i = 0; i < pastas; i++) {
    partes.push(`Direct\xa2rio de C:\\${nome(i)}\r\n\r\n`);
    for (let j = 0; j < ficheiros; j++) partes.push(`FICH${String(j).padStart(4, '0')} TXT            ${String(i % 997).padStart(3, '0')}  01-01-1990   0:00\r\n`);
    partes.push(`       ${ficheiros} ficheiro(s)\r\n\r\n`);
  }
  fs.mkdirSync(pasta, { recursive: true });
  fs.writeFileSync(path.join(pasta, 'DISCO.TXT'), Buffer.from(partes.join(''), 'latin1'));
  return nome(pastas - 1);
}

const melhorDe = async (medir) => {
  let melhor = Infinity;
  for (let vez = 0; vez < rondas; vez++) melhor = Math.min(melhor, await medir(vez));
  return Math.round(melhor);
};

const servidor = await servir(sitio, { isolada: true });
const { navegador, fechar } = await abrirChromium(npm, chromium, ['--enable-blink-features=ForceEagerMeasureMemory']);
const medidas = {};
try {
  const abrir = async () => {
    const pagina = await navegador.newPage();
    await pagina.setViewport({ width: 1366, height: 768 });
    await pagina.evaluateOnNewDocument(ajudasNaPagina);
    await pagina.goto(servidor.endereco, { waitUntil: 'load' });
    return pagina;
  };
  /// From Enter to `fim` shown (as the last row, or `onde`), `linha` typed at `antes`.
  const cronometrar = async (pagina, antes, linha, fim, onde = 'ultima') => {
    await pagina.keyboard.type(linha);
    await ferramentas(pagina).noFim(`${antes} ${linha}`);
    const visto = pagina.evaluate((x, p, o) => window.__quando(x, p, o), fim, prazoMs, onde);
    await pagina.keyboard.press('Enter');
    return (await visto) - await pagina.evaluate(() => window.__enter);
  };
  /// From Ctrl-C to the prompt, the command running.
  const pararCom = async (pagina) => {
    await ferramentas(pagina).ctrlC();
    const [premido, fim] = await pagina.evaluate(async (p) =>
      [window.__ctrlC, await window.__quando('C:\\ >', p, 'ultima')], prazoMs);
    return fim - premido;
  };
  /// A new session on `disco`, at its first prompt.
  const abrirFicheiro = async (pagina, disco) => {
    await (await pagina.$('#abrir-ficheiros')).uploadFile(disco);
    await ferramentas(pagina).so(arranque, prazoMs);
  };

  // The sample disk, a fresh page each time.
  const amostra = { banner_ms: Infinity, dir_dos_ms: Infinity };
  for (let vez = 0; vez < rondas; vez++) {
    const pagina = await abrir();
    const banner = await pagina.evaluate(() => window.__banner);
    const carregada = await pagina.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart);
    amostra.banner_ms = Math.min(amostra.banner_ms, Math.max(0, banner - carregada));
    await ferramentas(pagina).noFim(prompt);
    await ferramentas(pagina).comando('cd dos', 'C:\\DOS > ');
    amostra.dir_dos_ms = Math.min(amostra.dir_dos_ms, await cronometrar(pagina, 'C:\\DOS >', 'dir', '59 ficheiro(s)', 'algures'));
    await pagina.close();
  }
  medidas.amostra = { banner_ms: Math.round(amostra.banner_ms), dir_dos_ms: Math.round(amostra.dir_dos_ms) };

  // A DIR of 1,000,000 lines at DELAY 0, to the prompt; then Ctrl-C in one.
  {
    const pagina = await abrir();
    await ferramentas(pagina).noFim(prompt);
    await abrirFicheiro(pagina, discoDeUmBloco(path.join(dados, 'milhao'), 1_000_000));
    let maiorTarefa = 0;
    const dir = await melhorDe(async () => {
      await pagina.evaluate(() => { window.__tarefasLongas = []; });
      const ms = await cronometrar(pagina, prompt, 'dir', prompt);
      maiorTarefa = Math.max(maiorTarefa, ...await pagina.evaluate(() => window.__tarefasLongas));
      return ms;
    });
    const ctrlC = await melhorDe(async () => {
      await pagina.keyboard.type('cls\n');
      await ferramentas(pagina).so(prompt);
      await pagina.keyboard.type('dir\n');
      await ferramentas(pagina).quando('TXT            100  01-01-1990', prazoMs);
      return pararCom(pagina);
    });
    medidas.milhao = { dir_ms: dir, maior_tarefa_ms: maiorTarefa, ctrl_c_ms: ctrlC };
    await pagina.close();
  }

  // CD to the last of 15,000 folders and DIR there, less twice a CLS (the
  // page's own cost of any command: the key to the worker, the screen
  // drawn at the next frame), as the native program's start is taken off.
  {
    const pasta = path.join(dados, 'pastas');
    const ultima = discoDePastas(pasta, 15000, 60);
    const pagina = await abrir();
    await ferramentas(pagina).noFim(prompt);
    await abrirFicheiro(pagina, path.join(pasta, 'DISCO.TXT'));
    // The first command reads the file from the visitor's disk; what is timed comes after.
    await ferramentas(pagina).comando('dir', '0 ficheiro(s)', prazoMs);
    await ferramentas(pagina).noFim(prompt, prazoMs);
    const melhor = { cls: Infinity, cd: Infinity, dir: Infinity };
    for (let vez = 0; vez < 5; vez++) {
      melhor.cls = Math.min(melhor.cls, await cronometrar(pagina, prompt, 'cls', prompt, 'so'));
      melhor.cd = Math.min(melhor.cd, await cronometrar(pagina, prompt, `cd \\${ultima}`, `C:\\${ultima} > `, 'algures'));
      melhor.dir = Math.min(melhor.dir, await cronometrar(pagina, `C:\\${ultima} >`, 'dir', '60 ficheiro(s)', 'algures'));
      await pagina.keyboard.type('cd \\\n');
      await ferramentas(pagina).noFim(prompt);
    }
    const paginaMs = Math.max(1, Math.round(melhor.cd + melhor.dir - 2 * melhor.cls));
    const nativoMs = Math.round(nativo(pasta, `cd \\${ultima}\ndir\n`));
    medidas.pastas = {
      bytes: fs.statSync(path.join(pasta, 'DISCO.TXT')).size,
      cls_ms: Math.round(melhor.cls),
      pagina_ms: paginaMs,
      nativo_ms: nativoMs,
      vezes_o_nativo: Math.round(paginaMs / nativoMs * 100) / 100,
    };
    await pagina.close();
  }

  // The big picture.
  {
    const pasta = path.join(dados, 'grande');
    fs.mkdirSync(pasta);
    const disco = path.join(pasta, 'DISCO.TXT');
    fs.copyFileSync(path.join(sitio, 'DISCO.TXT'), disco);
    fs.truncateSync(disco, gib * 1024 ** 3 + fs.statSync(disco).size);
    const pagina = await abrir();
    await ferramentas(pagina).noFim(prompt);
    await abrirFicheiro(pagina, disco);
    const grande = { gib, primeiro_ms: Math.round(await cronometrar(pagina, prompt, 'dir', prompt)) };
    let dir = Infinity;
    let cd = Infinity;
    for (let vez = 0; vez < rondas; vez++) {
      dir = Math.min(dir, await cronometrar(pagina, prompt, 'dir', prompt));
      cd = Math.min(cd, await cronometrar(pagina, prompt, 'cd dos', 'C:\\DOS >'));
      cd = Math.min(cd, await cronometrar(pagina, 'C:\\DOS >', 'cd \\', prompt));
    }
    grande.pagina_dir_ms = Math.round(dir);
    grande.pagina_cd_ms = Math.round(cd);
    grande.memoria_mib = Math.round(await pagina.evaluate(async () =>
      (await performance.measureUserAgentSpecificMemory()).bytes) / 1024 ** 2 * 10) / 10;
    grande.nativo_dir_ms = Math.round(nativo(pasta, 'dir\n'));
    grande.nativo_cd_ms = Math.round(nativo(pasta, 'cd dos\n'));
    grande.vezes_o_nativo_dir = Math.round(grande.pagina_dir_ms / grande.nativo_dir_ms * 10) / 10;
    grande.vezes_o_nativo_cd = Math.round(grande.pagina_cd_ms / grande.nativo_cd_ms * 10) / 10;
    // Opened again, the picture is new to the page: the search that finds
    // nothing reads all of it, and Ctrl-C stops it half a second in.
    grande.ctrl_c_na_procura_ms = await melhorDe(async () => {
      await abrirFicheiro(pagina, disco);
      await pagina.keyboard.type('cd nada\n');
      await new Promise((pronto) => setTimeout(pronto, 500));
      return pararCom(pagina);
    });
    medidas.grande = grande;
    await pagina.close();
  }

  const figuras = new URL('../docs/figuras/', import.meta.url);
  fs.mkdirSync(figuras, { recursive: true });
  fs.writeFileSync(new URL('pagina.json', figuras), `${JSON.stringify(medidas, null, 2)}\n`);
  console.log(JSON.stringify(medidas));
} finally {
  await fechar();
  await servidor.fechar();
  fs.rmSync(dados, { recursive: true, force: true });
}
