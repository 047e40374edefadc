// The web page as visitors meet it, in headless Chromium: every screen
// size, any listing, one session at a time, pictures by link, dropped and
// from file://, offline, a 2 GB picture, and what the page says and shows
// on the way. Screenshots go under SAIDA.
//
// Usage: node visitas.mjs SITIO NPM SAIDA CHROMIUM QUIBREL
//   QUIBREL  the native program, whose times the page's are held to

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { abrirChromium, ajudasNaPagina, discoDoVisitante, ferramentas } from './chromium.mjs';
import { servir } from './servidor.mjs';

const [sitio, npm, saida, chromium, quibrel] = process.argv.slice(2).map((p) => path.resolve(p));

const limites = { ctrlCMs: 200, tarefaMs: 100, memoriaBytes: 64 * 1024 * 1024, vezesONativo: 3 };
const prompt = 'C:\\ >';
const arranqueDaAmostra = [
  'Quibrel 1.0',
  'Ficheiro de dados principal encontrado',
  'Ficheiro de dados auxiliares encontrado',
  'Ficheiro de informações gerais encontrado',
  prompt,
];

/// A picture whose root holds `n` files: a DIR of n lines and more.
function discoDeUmBloco(pasta, n) {
  const partes = ['\r\n O volume na unidade C \x82 GRANDE\r\n O n\xa3mero de s\x82rie do volume \x82 0000-0002\r\n\r\n' +
    'Direct\xa2rio de C:\\\r\n\r\n'];
  for (let i = 0; i < n; i++) partes.push(`F${String(i).padStart(7, '0')} TXT            100  01-01-1990   0:00\r\n`);
  partes.push(`  ${n} ficheiro(s)\r\n\r\n`);
  fs.mkdirSync(pasta, { recursive: true });
  fs.writeFileSync(path.join(pasta, 'DISCO.TXT'), Buffer.from(partes.join(''), 'latin1'));
  return path.join(pasta, 'DISCO.TXT');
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

/// How long the native program takes, piped, for `guiao` in `pasta`: the
/// best of three, less a run with no command.
function tempoNativo(pasta, guiao) {
  const correr = (entrada) => {
    const inicio = process.hrtime.bigint();
    spawnSync(quibrel, [], { cwd: pasta, input: entrada, stdio: ['pipe', 'ignore', 'ignore'] });
    return Number(process.hrtime.bigint() - inicio) / 1e6;
  };
  const melhor = (entrada) => Math.min(correr(entrada), correr(entrada), correr(entrada));
  return Math.max(1, melhor(guiao) - melhor(''));
}

test('the page as visitors meet it', async (t) => {
  const servidor = await servir(sitio, { isolada: true });
  const visitante = discoDoVisitante();
  // Served from another origin that lets any page read it.
  const outraOrigem = await servir(visitante, { cors: true });
  const dados = fs.mkdtempSync(path.join(os.tmpdir(), 'quibrel-visitas-'));
  const { navegador, fechar } = await abrirChromium(npm, chromium,
    ['--enable-blink-features=ForceEagerMeasureMemory']);
  const medidas = {};
  t.after(async () => {
    await fechar();
    await servidor.fechar();
    await outraOrigem.fechar();
    fs.rmSync(visitante, { recursive: true, force: true });
    fs.rmSync(dados, { recursive: true, force: true });
  });

  /// A fresh page at `largura` by `altura`, loaded from `endereco`; its
  /// script errors and failed requests go into `erros`.
  const abrir = async (endereco, { largura = 1366, altura = 768, toque = false, contexto = navegador } = {}) => {
    const pagina = await contexto.newPage();
    pagina.erros = [];
    pagina.on('pageerror', (erro) => pagina.erros.push(erro.message));
    pagina.on('requestfailed', (pedido) => pagina.erros.push(`${pedido.url()} failed`));
    pagina.on('response', (resposta) => {
      if (resposta.status() >= 400) pagina.erros.push(`${resposta.url()} ${resposta.status()}`);
    });
    await pagina.setViewport({ width: largura, height: altura, hasTouch: toque, isMobile: toque });
    await pagina.evaluateOnNewDocument(ajudasNaPagina);
    await pagina.goto(endereco, { waitUntil: 'load' });
    return pagina;
  };
  const estado = (pagina) => pagina.$eval('#estado', (e) => e.textContent);

  await t.test('every screen shows 80 columns and 25 rows, and touch screens a row of keys', async (t) => {
    const tamanhos = [
      { nome: '1366x768', largura: 1366, altura: 768 },
      { nome: '768x1024', largura: 768, altura: 1024, toque: true },
      { nome: '390x844', largura: 390, altura: 844, toque: true },
      { nome: '844x390', largura: 844, altura: 390, toque: true },
    ];
    for (const tamanho of tamanhos) {
      await t.test(tamanho.nome, async () => {
        const pagina = await abrir(servidor.endereco, tamanho);
        const { quando, noFim } = ferramentas(pagina);
        await quando('C:\\ > ');
        const medida = await pagina.evaluate(() => {
          const ecra = document.querySelector('.xterm-screen').getBoundingClientRect();
          const linhas = document.querySelectorAll('.xterm-rows > div');
          const teclas = document.getElementById('teclas-de-toque');
          return {
            esquerda: ecra.left, direita: ecra.right, cima: ecra.top, baixo: ecra.bottom,
            ultimaLinha: linhas[linhas.length - 1].getBoundingClientRect().bottom,
            linhas: linhas.length,
            largura: innerWidth, altura: innerHeight,
            teclas: teclas.hidden ? null : teclas.getBoundingClientRect().bottom,
          };
        });
        assert.equal(medida.linhas, 25);
        assert.ok(medida.esquerda >= 0 && medida.direita <= medida.largura, JSON.stringify(medida));
        assert.ok(medida.cima >= 0 && medida.ultimaLinha <= medida.altura, JSON.stringify(medida));
        if (tamanho.toque) {
          assert.ok(medida.teclas !== null && medida.teclas <= medida.altura, JSON.stringify(medida));
          // Tab and Enter from the row of keys: the line completed and run.
          await pagina.keyboard.type('cd j');
          await pagina.click('#teclas-de-toque button:nth-child(1)');
          await quando('C:\\ > cd JOGOS');
          await pagina.click('#teclas-de-toque button:nth-child(8)');
          await noFim('C:\\JOGOS >');
        } else {
          assert.equal(medida.teclas, null);
        }
        await pagina.screenshot({ path: path.join(saida, `web-${tamanho.nome}.png`) });
        assert.deepEqual(pagina.erros, []);
        await pagina.close();
      });
    }
  });

  await t.test('a window made smaller fits the screen again', async () => {
    const pagina = await abrir(servidor.endereco);
    await ferramentas(pagina).quando('C:\\ > ');
    await pagina.setViewport({ width: 700, height: 500 });
    await pagina.waitForFunction(() => {
      const ecra = document.querySelector('.xterm-screen').getBoundingClientRect();
      return ecra.left >= 0 && ecra.right <= innerWidth && ecra.bottom <= innerHeight;
    }, { timeout: 2000 });
    await pagina.close();
  });

  await t.test('on the narrowest screen the terminal scrolls sideways from its first column', async () => {
    const pagina = await abrir(servidor.endereco, { largura: 320, altura: 568, toque: true });
    await ferramentas(pagina).quando('C:\\ > ');
    const medida = await pagina.evaluate(() => {
      const caixa = document.getElementById('terminal');
      return {
        esquerda: document.querySelector('.xterm-screen').getBoundingClientRect().left,
        rola: caixa.scrollWidth > caixa.clientWidth,
        letra: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
      };
    });
    assert.ok(medida.esquerda >= 0 && medida.rola && medida.letra >= 7, JSON.stringify(medida));
    await pagina.close();
  });

  const pagina = await abrir(servidor.endereco);
  const { quando, ecra, noFim, so, comando, ctrlC } = ferramentas(pagina);
  await noFim(prompt);

  await t.test('the example commands type themselves, and BEL flashes once a command', async () => {
    await pagina.evaluate(() => {
      window.__flashes = 0;
      new MutationObserver(() => {
        if (document.getElementById('terminal').classList.contains('campainha')) window.__flashes++;
      }).observe(document.getElementById('terminal'), { attributes: true });
    });
    const visto = quando('C:\\DOS > ');
    await pagina.click('[data-comando="CD DOS"]');
    await visto;
    await comando('cd \\', 'C:\\ > ');
    await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'DISCO.TXT'),
      path.join(visitante, 'ver.txt'));
    await noFim('D:\\ >');
    // Two BEL in VER.TXT: the first rings, the second is drawn.
    for (let vez = 1; vez <= 2; vez++) {
      await pagina.keyboard.type('ver\n');
      await pagina.waitForFunction((n) => window.__ecra().filter((linha) => linha === 'antes').length === n, {}, vez);
      await noFim('D:\\ >');
    }
    assert.equal(await pagina.evaluate(() => window.__flashes), 2);
  });

  await t.test('the focus ring shows, Shift-Tab leaves the terminal, the screen reader mode switches on', async () => {
    await pagina.focus('.xterm-helper-textarea');
    const anel = await pagina.$eval('#terminal .xterm', (e) => getComputedStyle(e).outlineWidth);
    assert.ok(parseFloat(anel) >= 2, anel);
    await pagina.keyboard.down('Shift');
    await pagina.keyboard.press('Tab');
    await pagina.keyboard.up('Shift');
    assert.equal(await pagina.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')), false);
    assert.equal(await pagina.$('.xterm-accessibility-tree'), null);
    await pagina.click('#leitor-de-ecra');
    await pagina.waitForSelector('.xterm-accessibility-tree');
    await pagina.click('#leitor-de-ecra');
    await pagina.focus('.xterm-helper-textarea');
  });

  await t.test("keys echo only what changed: after typing cd dos the live region holds no prompt", async () => {
    await pagina.click('#leitor-de-ecra');
    await pagina.waitForSelector('.live-region');
    await pagina.focus('.xterm-helper-textarea');
    await pagina.keyboard.type('cd dos', { delay: 30 });
    await pagina.waitForFunction(() => window.__ecra().findLast((linha) => linha !== '').endsWith('> cd dos'));
    // xterm hands the screen reader what was drawn at most once a second.
    await new Promise((pronto) => setTimeout(pronto, 1200));
    medidas.regiaoViva = await pagina.$eval('.live-region', (regiao) => regiao.textContent);
    assert.ok(!medidas.regiaoViva.includes(':\\'), JSON.stringify(medidas.regiaoViva));
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('u');
    await pagina.keyboard.up('Control');
    await pagina.click('#leitor-de-ecra');
    await pagina.focus('.xterm-helper-textarea');
  });

  await t.test('a new session never shows a byte of the old one (50 openings)', async () => {
    const escolha = await pagina.$('#abrir-ficheiros');
    const amostra = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'].map((nome) => path.join(sitio, nome));
    let sujas = 0;
    for (let i = 0; i < 50; i++) {
      // The old session still busy with a listing as the new one starts.
      await pagina.keyboard.type('dir\n');
      await escolha.uploadFile(...(i % 2 ? amostra : [path.join(visitante, 'DISCO.TXT')]));
      const esperado = i % 2 ? arranqueDaAmostra : [
        'Quibrel 1.0', 'Ficheiro de dados principal encontrado', 'Ficheiro de dados auxiliares não encontrado',
        'Ficheiro de informações gerais não encontrado', 'D:\\ >'];
      await noFim(esperado[esperado.length - 1]);
      const linhas = (await ecra()).filter((linha) => linha !== '');
      if (JSON.stringify(linhas) !== JSON.stringify(esperado)) sujas++;
    }
    assert.equal(sujas, 0);
  });

  await t.test('a 1,000,000-line DIR completes with no long task, and Ctrl-C stops one at DELAY 0', async () => {
    const disco = discoDeUmBloco(path.join(dados, 'grande'), 1_000_000);
    await (await pagina.$('#abrir-ficheiros')).uploadFile(disco);
    await noFim(prompt);
    await pagina.evaluate(() => { window.__tarefasLongas = []; });
    const antes = Date.now();
    await comando('dir', '1000000 ficheiro(s)', 300_000);
    await noFim(prompt, 10_000);
    medidas.dirDeUmMilhaoMs = Date.now() - antes;
    await pagina.screenshot({ path: path.join(saida, 'web-depois-de-um-milhao.png') });
    medidas.maiorTarefaMs = Math.max(0, ...await pagina.evaluate(() => window.__tarefasLongas));
    assert.ok(medidas.maiorTarefaMs <= limites.tarefaMs, `${medidas.maiorTarefaMs} ms`);

    // A clear screen first, so that only the new listing can be seen.
    await pagina.keyboard.type('delay 0\ncls\n');
    await so(prompt);
    await pagina.keyboard.type('dir\n');
    await quando('TXT            100  01-01-1990');
    await ctrlC();
    const [premido, fim] = await pagina.evaluate(async () => [window.__ctrlC, await window.__quando('C:\\ >', 5000, 'ultima')]);
    medidas.ctrlCMs = Math.round(fim - premido);
    assert.ok(medidas.ctrlCMs <= limites.ctrlCMs, `${medidas.ctrlCMs} ms`);
    const linhas = await ecra();
    assert.ok(linhas.some((linha) => linha.endsWith('^C')), linhas.join('\n'));
    assert.ok(!linhas.some((linha) => linha.includes('F0999999')), 'the listing went on');
  });

  await t.test('a 2 GB picture opens and the page stays under 64 MiB as CD and DIR read it', async () => {
    const disco = path.join(dados, 'dois-gb', 'DISCO.TXT');
    fs.mkdirSync(path.dirname(disco));
    fs.copyFileSync(path.join(sitio, 'DISCO.TXT'), disco);
    // The sample's listing, then 2 GiB of NUL bytes that take no disk.
    fs.truncateSync(disco, 2 * 1024 ** 3 + fs.statSync(disco).size);
    await (await pagina.$('#abrir-ficheiros')).uploadFile(disco);
    await noFim(prompt, 60_000);
    await comando('dir', 'Directório de C:\\', 120_000);
    await noFim(prompt, 120_000);
    await comando('cd dos', 'C:\\DOS > ', 120_000);
    medidas.memoriaComDoisGbBytes = await pagina.evaluate(async () =>
      (await performance.measureUserAgentSpecificMemory()).bytes);
    assert.ok(medidas.memoriaComDoisGbBytes <= limites.memoriaBytes, `${medidas.memoriaComDoisGbBytes} bytes`);
    // A search through the 2 GiB that finds nothing stops at Ctrl-C too.
    await pagina.keyboard.type('cd nada\n');
    await new Promise((pronto) => setTimeout(pronto, 500));
    await ctrlC();
    const [premido, fim] = await pagina.evaluate(async () => [window.__ctrlC, await window.__quando('C:\\DOS >', 5000, 'ultima')]);
    medidas.ctrlCNumaProcuraMs = Math.round(fim - premido);
    assert.ok(medidas.ctrlCNumaProcuraMs <= limites.ctrlCMs, `${medidas.ctrlCNumaProcuraMs} ms`);
    const linhas = await ecra();
    assert.ok(linhas.includes('C:\\DOS > cd nada') && linhas.includes('^C'), linhas.join('\n'));
  });

  await t.test('CD to the last folder and DIR there on a 45 MB picture within 3 times the native program', async () => {
    const pasta = path.join(dados, 'grande-de-pastas');
    const ultima = discoDePastas(pasta, 15000, 60);
    medidas.discoDePastasBytes = fs.statSync(path.join(pasta, 'DISCO.TXT')).size;
    const guiao = `cd \\${ultima}\ndir\n`;
    medidas.nativoMs = Math.round(tempoNativo(pasta, guiao));
    await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(pasta, 'DISCO.TXT'));
    await noFim(prompt, 30_000);
    // The first command reads the file from the visitor's disk; what is timed comes after.
    await comando('dir', '0 ficheiro(s)', 30_000);
    await noFim(prompt, 30_000);
    // From Enter to what each command shows last. CLS is the page's own
    // cost of any command: the key to the worker, the screen drawn at the
    // next frame; it is taken off, as the native program's start is.
    const cronometrar = async (linha, ultimo, onde = 'algures') => {
      await pagina.keyboard.type(linha);
      const visto = pagina.evaluate((x, o) => window.__quando(x, 60_000, o), ultimo, onde);
      await pagina.keyboard.press('Enter');
      return (await visto) - await pagina.evaluate(() => window.__enter);
    };
    // The best of five: the screen is drawn at the next frame, every 16 ms.
    const melhor = { cls: Infinity, cd: Infinity, dir: Infinity };
    for (let vez = 0; vez < 5; vez++) {
      melhor.cls = Math.min(melhor.cls, await cronometrar('cls', prompt, 'so'));
      melhor.cd = Math.min(melhor.cd, await cronometrar(`cd \\${ultima}`, `C:\\${ultima} > `));
      melhor.dir = Math.min(melhor.dir, await cronometrar('dir', '60 ficheiro(s)'));
      await pagina.keyboard.type('cd \\\n');
      await noFim(prompt);
    }
    medidas.paginaClsMs = Math.round(melhor.cls);
    medidas.paginaCdMs = Math.round(melhor.cd);
    medidas.paginaDirMs = Math.round(melhor.dir);
    medidas.paginaMs = Math.max(1, medidas.paginaCdMs + medidas.paginaDirMs - 2 * medidas.paginaClsMs);
    assert.ok(medidas.paginaMs <= limites.vezesONativo * medidas.nativoMs,
      `${medidas.paginaMs} ms in the page, ${medidas.nativoMs} ms native`);
  });

  await t.test('a dropped folder opens its files, one level down', async () => {
    const pasta = path.join(dados, 'largada');
    fs.mkdirSync(path.join(pasta, 'DISCO1'), { recursive: true });
    fs.copyFileSync(path.join(visitante, 'DISCO.TXT'), path.join(pasta, 'DISCO1', 'disco.txt'));
    fs.copyFileSync(path.join(visitante, 'ver.txt'), path.join(pasta, 'DISCO1', 'VER.TXT'));
    const cdp = await pagina.createCDPSession();
    const largar = { items: [], files: [pasta], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await cdp.send('Input.dispatchDragEvent', { type, x: 300, y: 300, data: largar });
    }
    await quando('Ficheiro de dados auxiliares não encontrado');
    await noFim('D:\\ >');
    assert.equal(await estado(pagina), 'Abertos de DISCO1: DISCO.TXT, VER.TXT');
    const vazia = path.join(dados, 'vazia');
    fs.mkdirSync(vazia);
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await cdp.send('Input.dispatchDragEvent', { type, x: 300, y: 300, data: { ...largar, files: [vazia] } });
    }
    await pagina.waitForFunction(() => document.getElementById('estado').textContent === 'A pasta escolhida está vazia.');
    // Files dropped as they are.
    const ficheiros = [path.join(visitante, 'DISCO.TXT'), path.join(visitante, 'ver.txt')];
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await cdp.send('Input.dispatchDragEvent', { type, x: 300, y: 300, data: { ...largar, files: ficheiros } });
    }
    await pagina.waitForFunction(() => document.getElementById('estado').textContent === 'Abertos: DISCO.TXT, VER.TXT');
    await noFim('D:\\ >');
    assert.deepEqual(pagina.erros, []);
    await pagina.close();
  });

  await t.test('?disco= opens a picture by its folder, and says so in Portuguese when it cannot', async () => {
    const casos = [
      { disco: outraOrigem.endereco, prompt: 'D:\\ >', estado: `Disco de ${outraOrigem.endereco}` },
      { disco: 'nada/', prompt, estado: 'Nem DISCO.TXT, DISCOH.TXT, VER.TXT em nada/.' },
      { disco: 'http://127.0.0.1:1/', prompt, estado: 'Não foi possível ler o disco em http://127.0.0.1:1/ (sem rede, ou o servidor não o permite).' },
    ];
    for (const caso of casos) {
      const pagina = await abrir(`${servidor.endereco}?disco=${encodeURIComponent(caso.disco)}`);
      await ferramentas(pagina).noFim(caso.prompt);
      assert.equal(await estado(pagina), caso.estado);
      const ligacao = await pagina.$eval('#ligacao', (a) => ({ hidden: a.hidden, href: a.href }));
      assert.equal(ligacao.hidden, false);
      assert.equal(new URL(ligacao.href).searchParams.get('disco'), caso.disco);
      await pagina.close();
    }
  });

  await t.test('from file:// the page starts, says why the sample needs a server, and opens files', async () => {
    const pagina = await abrir(`file://${sitio}/index.html`);
    const { quando, noFim } = ferramentas(pagina);
    await noFim(prompt);
    assert.match(await estado(pagina), /servidor/);
    await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'DISCO.TXT'));
    await quando('D:\\ > ');
    assert.deepEqual(pagina.erros, []);
    await pagina.close();
  });

  await t.test('after the first visit a reload works offline', async () => {
    const contexto = await navegador.createBrowserContext();
    const pagina = await abrir(servidor.endereco, { contexto });
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    // Now under the service worker, which keeps what it fetches.
    await pagina.reload({ waitUntil: 'load' });
    await ferramentas(pagina).noFim(prompt);
    await pagina.setOfflineMode(true);
    await pagina.reload({ waitUntil: 'load' });
    const { noFim, ecra } = ferramentas(pagina);
    await noFim(prompt);
    assert.deepEqual((await ecra()).slice(0, 5), arranqueDaAmostra);
    await contexto.close();
  });

  fs.writeFileSync(path.join(saida, 'web-visitas.json'), `${JSON.stringify(medidas, null, 2)}\n`);
  console.log(JSON.stringify(medidas));
});
