// node tools/imagens/desenhar.mjs NPM CHROMIUM SESSAO SITIO SAIDA: the
// README's two pictures, into the folder SAIDA.
//   terminal.png  the bytes of a real session at a terminal (SESSAO, from
//                 sessao.py) drawn by xterm.js, as a terminal of 80 by 25
//                 in DejaVu Sans Mono shows them
//   pagina.png    the web page of SITIO at 1024 by 768 after `cd jogos`
//                 and `dir`
// Beside each, its screen's text (terminal.txt, pagina.txt), which the test
// compares with the text beside the committed pictures in docs/imagens/.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [npm, chromium, sessao, sitio, saida] = process.argv.slice(2).map((caminho, i) => (i === 1 ? caminho : path.resolve(caminho)));
const puppeteer = createRequire(path.join(npm, 'package.json'))('puppeteer-core');
const xterm = path.join(npm, 'node_modules', '@xterm', 'xterm');
fs.mkdirSync(saida, { recursive: true });

const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-imagens-'));
const argumentos = ['--headless', '--disable-gpu', '--no-first-run', `--user-data-dir=${perfil}`];
// Chromium's sandbox cannot start as root.
if (process.getuid() === 0) argumentos.push('--no-sandbox');
const navegador = await puppeteer.launch({ executablePath: chromium, headless: true, args: argumentos });

/// The rows of xterm's DOM renderer as text, trailing blanks and rows dropped.
const texto = (pagina) =>
  pagina.evaluate(() =>
    Array.from(document.querySelectorAll('.xterm-rows > div'), (linha) =>
      linha.textContent.replace(/\u00a0/g, ' ').trimEnd()).join('\n').trimEnd() + '\n');

try {
  const terminal = await navegador.newPage();
  await terminal.setViewport({ width: 800, height: 500 });
  await terminal.setContent(`<!doctype html><meta charset="utf-8">
    <style>${fs.readFileSync(path.join(xterm, 'css', 'xterm.css'), 'utf8')}
      body { margin: 0; background: #000; } #ecra { display: inline-block; padding: 8px; }</style>
    <div id="ecra"></div>
    <script>${fs.readFileSync(path.join(xterm, 'lib', 'xterm.js'), 'utf8')}</script>`);
  const bytes = [...fs.readFileSync(sessao)];
  await terminal.evaluate(async (bytes) => {
    const ecra = new Terminal({ cols: 80, rows: 25, fontFamily: 'DejaVu Sans Mono', fontSize: 14,
      cursorStyle: 'underline', theme: { background: '#000000', foreground: '#c0c0c0' } });
    ecra.open(document.getElementById('ecra'));
    await new Promise((feito) => ecra.write(new Uint8Array(bytes), feito));
  }, bytes);
  await terminal.evaluate(() => new Promise((feito) => requestAnimationFrame(() => requestAnimationFrame(feito))));
  await (await terminal.$('#ecra')).screenshot({ path: path.join(saida, 'terminal.png') });
  fs.writeFileSync(path.join(saida, 'terminal.txt'), await texto(terminal));

  // The page, served as a static host serves it.
  const servidor = http.createServer((pedido, resposta) => {
    const caminho = decodeURIComponent(new URL(pedido.url, 'http://127.0.0.1').pathname);
    const ficheiro = path.join(sitio, caminho === '/' ? 'index.html' : caminho);
    if (!ficheiro.startsWith(sitio + path.sep) || !fs.statSync(ficheiro, { throwIfNoEntry: false })?.isFile()) {
      resposta.writeHead(404).end();
      return;
    }
    const tipos = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
      '.svg': 'image/svg+xml', '.woff2': 'font/woff2' };
    resposta.writeHead(200, { 'Content-Type': tipos[path.extname(ficheiro)] ?? 'application/octet-stream' });
    resposta.end(fs.readFileSync(ficheiro));
  });
  await new Promise((pronto) => servidor.listen(0, '127.0.0.1', pronto));
  try {
    const pagina = await navegador.newPage();
    await pagina.setViewport({ width: 1024, height: 768 });
    await pagina.goto(`http://127.0.0.1:${servidor.address().port}/`);
    const mostra = (linha) => pagina.waitForFunction((linha) =>
      Array.from(document.querySelectorAll('.xterm-rows > div'), (l) => l.textContent.replace(/\u00a0/g, ' ').trimEnd())
        .includes(linha), { timeout: 10000 }, linha);
    await mostra('C:\\ >');
    await pagina.click('.xterm');
    for (const [comando, depois] of [['cd jogos', 'C:\\JOGOS >'], ['dir', '               1 ficheiro(s)            482 bytes']]) {
      await pagina.keyboard.type(comando);
      await pagina.keyboard.press('Enter');
      await mostra(depois);
    }
    await mostra('C:\\JOGOS >');
    await pagina.evaluate(() => new Promise((feito) => requestAnimationFrame(() => requestAnimationFrame(feito))));
    await pagina.screenshot({ path: path.join(saida, 'pagina.png') });
    fs.writeFileSync(path.join(saida, 'pagina.txt'), await texto(pagina));
  } finally {
    servidor.close();
  }
} finally {
  await navegador.close();
  fs.rmSync(perfil, { recursive: true, force: true });
}
