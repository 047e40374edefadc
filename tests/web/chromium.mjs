// What the browser tests and bench/pagina.mjs share: headless Chromium
// started by puppeteer-core, helpers put in the page before its own
// scripts run, the ways a test reads the screen and types, and the
// pictures they open.

import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

export const prazoMs = 5000;

/// Chromium with a profile of its own, removed by `fechar`.
export async function abrirChromium(npm, chromium, extra = []) {
  const puppeteer = createRequire(path.join(npm, 'package.json'))('puppeteer-core');
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-chromium-'));
  const argumentos = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${perfil}`, ...extra];
  // Chromium's sandbox cannot start as root.
  if (process.getuid() === 0) argumentos.push('--no-sandbox');
  const navegador = await puppeteer.launch({ executablePath: chromium, headless: true, args: argumentos });
  return {
    navegador,
    puppeteer,
    fechar: async () => {
      await navegador.close();
      fs.rmSync(perfil, { recursive: true, force: true });
    },
  };
}

/// Helpers put in the page before its own scripts run: the screen's rows
/// as text, read from xterm's DOM renderer, when a text first shows, and
/// the long tasks of the page's main thread.
export function ajudasNaPagina() {
  const linhas = () =>
    Array.from(document.querySelectorAll('.xterm-rows > div'), (linha) => linha.textContent.replace(/\u00a0/g, ' '));
  window.__ecra = () => linhas().map((linha) => linha.trimEnd());
  /// When `texto` first shows anywhere on screen; with `onde` 'ultima',
  /// when it is the last row that holds anything (its trailing blanks
  /// aside); with 'so', when the rows that hold anything are `texto`.
  window.__quando = (texto, prazo, onde = 'algures') =>
    new Promise((resolver, rejeitar) => {
      const cheias = () => window.__ecra().filter((linha) => linha !== '');
      const visto = () => {
        if (onde === 'ultima') return cheias().at(-1) === texto;
        if (onde === 'so') return cheias().join('\n') === texto;
        return linhas().join('\n').includes(texto);
      };
      if (visto()) return resolver(performance.now());
      const observador = new MutationObserver(() => {
        if (!visto()) return;
        observador.disconnect();
        clearTimeout(relogio);
        resolver(performance.now());
      });
      observador.observe(document, { subtree: true, childList: true, characterData: true });
      const relogio = setTimeout(() => {
        observador.disconnect();
        rejeitar(new Error(`"${texto}" never shown; the screen:\n${window.__ecra().join('\n')}`));
      }, prazo);
    });
  window.__banner = window.__quando('Quibrel 1.0', 10000);
  document.addEventListener('keydown', (evento) => {
    if (evento.key === 'Enter') window.__enter = performance.now();
    if (evento.key === 'c' && evento.ctrlKey) window.__ctrlC = performance.now();
  }, true);
  window.__tarefasLongas = [];
  new PerformanceObserver((lista) => {
    for (const tarefa of lista.getEntries()) window.__tarefasLongas.push(Math.round(tarefa.duration));
  }).observe({ type: 'longtask', buffered: true });
}

/// The ways a test looks at `pagina` and types into it.
export function ferramentas(pagina) {
  const quando = (texto, prazo = prazoMs) => pagina.evaluate((x, p) => window.__quando(x, p), texto, prazo);
  const ecra = () => pagina.evaluate(() => window.__ecra());
  /// Waits until the last row that holds anything is `texto`.
  const noFim = (texto, prazo = prazoMs) => pagina.evaluate((x, p) => window.__quando(x, p, 'ultima'), texto, prazo);
  /// Waits until the rows that hold anything are `texto`.
  const so = (texto, prazo = prazoMs) => pagina.evaluate((x, p) => window.__quando(x, p, 'so'), texto, prazo);
  /// Types a line and waits for what it should show.
  const comando = async (linha, mostra, prazo = prazoMs) => {
    const visto = quando(mostra, prazo);
    await pagina.keyboard.type(linha);
    await pagina.keyboard.press('Enter');
    await visto;
  };
  const ctrlC = async () => {
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('c');
    await pagina.keyboard.up('Control');
  };
  return { quando, ecra, noFim, so, comando, ctrlC };
}

/// A picture of a disk of the test's own: drive D:, a folder, and data
/// bytes that a terminal would obey. No DISCOH.TXT.
export function discoDoVisitante() {
  const pasta = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-visitante-'));
  const cp860 = (texto) => Buffer.from(texto, 'latin1');
  fs.writeFileSync(path.join(pasta, 'DISCO.TXT'), cp860(
    '\r\n O volume na unidade D \x82 VISITA\r\n O n\xa3mero de s\x82rie do volume \x82 0000-0001\r\n\r\n' +
    'Direct\xa2rio de D:\\\r\n\r\n01-01-1990  00:00    <DIR>          TESTE\r\n' +
    '               0 ficheiro(s)              0 bytes\r\n\r\n' +
    'Direct\xa2rio de D:\\TESTE\r\n\r\n               0 ficheiro(s)              0 bytes\r\n\r\n'));
  fs.writeFileSync(path.join(pasta, 'ver.txt'), cp860('antes\r\n\x1b[2J\x1b]0;titulo\x07\x07\x01 depois\r\n'));
  return pasta;
}

/// A picture whose root holds `n` files: a DIR of n lines and more.
export function discoDeUmBloco(pasta, n) {
  const partes = ['\r\n O volume na unidade C \x82 GRANDE\r\n O n\xa3mero de s\x82rie do volume \x82 0000-0002\r\n\r\n' +
    'Direct\xa2rio de C:\\\r\n\r\n'];
  for (let i = 0; i < n; i++) partes.push(`F${String(i).padStart(7, '0')} TXT            100  01-01-1990   0:00\r\n`);
  partes.push(`  ${n} ficheiro(s)\r\n\r\n`);
  fs.mkdirSync(pasta, { recursive: true });
  fs.writeFileSync(path.join(pasta, 'DISCO.TXT'), Buffer.from(partes.join(''), 'latin1'));
  return path.join(pasta, 'DISCO.TXT');
}
