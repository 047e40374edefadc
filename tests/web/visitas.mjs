// The web page as visitors meet it, in headless Chromium: every screen
// size, any listing, one session at a time, pictures by link, dropped and
// from file://, offline, a 2 GB picture, and what the page says and shows
// on the way. Screenshots go under SAIDA. The tests come in parts that
// can run at once, each in a browser of its own.
//
// Usage: node visitas.mjs SITIO NPM SAIDA CHROMIUM PARTE
//   PARTE    ecras (screens, touch, the terminal's frame), sessoes (a new
//            session after another), grandes (large pictures),
//            ligacoes (examples, links and statuses, offline, installing)

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { abrirChromium, ajudasNaPagina, discoDeUmBloco, discoDoVisitante, ferramentas } from './chromium.mjs';
import { servir } from './servidor.mjs';

const [sitio, npm, saida, chromium] = process.argv.slice(2, 6).map((p) => path.resolve(p));
const parte = process.argv[6];
const partes = ['ecras', 'sessoes', 'grandes', 'ligacoes'];
if (!partes.includes(parte)) {
  console.error(`visitas.mjs: PARTE is one of ${partes.join(', ')}`);
  process.exit(2);
}

// How fast the page is, bench/pagina.mjs measures; here, what it does.
const limites = { memoriaBytes: 64 * 1024 * 1024 };
const prompt = 'C:\\ >';
const arranqueDaAmostra = [
  'Quibrel 1.0',
  'Ficheiro de dados principal encontrado',
  'Ficheiro de dados auxiliares encontrado',
  'Ficheiro de informações gerais encontrado',
  prompt,
];

test(`the page as visitors meet it: ${parte}`, async (t) => {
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
  const abrir = async (endereco, { largura = 1366, altura = 768, toque = false, contexto = navegador, antes } = {}) => {
    const pagina = await contexto.newPage();
    pagina.erros = [];
    pagina.on('pageerror', (erro) => pagina.erros.push(erro.message));
    pagina.on('requestfailed', (pedido) => pagina.erros.push(`${pedido.url()} failed`));
    pagina.on('response', (resposta) => {
      if (resposta.status() >= 400) pagina.erros.push(`${resposta.url()} ${resposta.status()}`);
    });
    await pagina.setViewport({ width: largura, height: altura, hasTouch: toque, isMobile: toque });
    await pagina.evaluateOnNewDocument(ajudasNaPagina);
    if (antes) await antes(pagina);
    await pagina.goto(endereco, { waitUntil: 'load' });
    return pagina;
  };
  const estado = (pagina) => pagina.$eval('#estado', (e) => e.textContent);

  /// Where the screen, its last row and the row of keys are.
  const geometria = (pagina) => pagina.evaluate(() => {
    const ecra = document.querySelector('.xterm-screen').getBoundingClientRect();
    const linhas = document.querySelectorAll('.xterm-rows > div');
    const teclas = document.getElementById('teclas-de-toque');
    const botoes = [...teclas.querySelectorAll('button')].map((b) => b.getBoundingClientRect());
    const caixa = document.querySelector('#terminal .xterm').getBoundingClientRect();
    return {
      // The screen's box with its scroll bar, and the focus ring around it.
      anelEsquerda: caixa.left - 3, anelDireita: caixa.right + 3,
      esquerda: ecra.left, direita: ecra.right, cima: ecra.top, baixo: ecra.bottom,
      ultimaLinha: linhas[linhas.length - 1].getBoundingClientRect().bottom,
      linhas: linhas.length,
      largura: innerWidth, altura: innerHeight,
      teclas: teclas.hidden ? null : teclas.getBoundingClientRect().top,
      botoes: botoes.map((b) => ({ cima: b.top, baixo: b.bottom, esquerda: b.left, direita: b.right, largura: b.width, altura: b.height })),
      letra: parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize),
    };
  });
  /// Each key of the row on screen, a finger's size, in at most two rows.
  const teclasNoEcra = (medida) => {
    assert.equal(medida.botoes.length, 10, JSON.stringify(medida));
    for (const botao of medida.botoes) {
      assert.ok(botao.esquerda >= 0 && botao.direita <= medida.largura && botao.cima >= 0 && botao.baixo <= medida.altura,
        JSON.stringify(medida));
      assert.ok(botao.largura >= 44 && botao.altura >= 44, JSON.stringify(botao));
    }
    assert.ok(new Set(medida.botoes.map((b) => Math.round(b.cima))).size <= 2, JSON.stringify(medida.botoes));
  };

  if (parte === 'ecras') {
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
          const medida = await geometria(pagina);
          assert.equal(medida.linhas, 25);
          assert.ok(medida.esquerda >= 0 && medida.direita <= medida.largura, JSON.stringify(medida));
          assert.ok(medida.anelEsquerda >= 0 && medida.anelDireita <= medida.largura, JSON.stringify(medida));
          assert.ok(medida.cima >= 0 && medida.ultimaLinha <= medida.altura, JSON.stringify(medida));
          if (tamanho.toque) {
            // The screen clear of the row of keys, which is all there.
            assert.ok(medida.ultimaLinha <= medida.teclas, JSON.stringify(medida));
            teclasNoEcra(medida);
            // Tab and Enter from the row of keys: the line completed and run.
            await pagina.keyboard.type('cd j');
            await pagina.click('#teclas-de-toque button:nth-child(1)');
            await quando('C:\\ > cd JOGOS');
            await pagina.click('#teclas-de-toque button:nth-child(10)');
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
      }, { timeout: 15_000 });
      await pagina.screenshot({ path: path.join(saida, 'web-700x500.png') });
      await pagina.close();
    });

    await t.test('on the narrowest screen the terminal scrolls sideways from its first column, every key on screen', async () => {
      const pagina = await abrir(servidor.endereco, { largura: 320, altura: 568, toque: true });
      await ferramentas(pagina).quando('C:\\ > ');
      const medida = await geometria(pagina);
      const rola = await pagina.$eval('#terminal', (caixa) => caixa.scrollWidth > caixa.clientWidth);
      assert.ok(medida.esquerda >= 0 && rola && medida.letra >= 7, JSON.stringify(medida));
      assert.ok(medida.ultimaLinha <= medida.teclas, JSON.stringify(medida));
      teclasNoEcra(medida);
      await pagina.screenshot({ path: path.join(saida, 'web-320x568.png') });
      await pagina.close();
    });

    await t.test('a touch drag scrolls back through what was shown, and PgUp and PgDn page through it', async () => {
      const pagina = await abrir(servidor.endereco, { largura: 390, altura: 844, toque: true });
      const { quando, ecra, noFim } = ferramentas(pagina);
      await quando('C:\\ > ');
      await pagina.keyboard.type('dir\ndir\ncd dos\ndir\n');
      await noFim('C:\\DOS >');
      const primeira = async () => (await ecra())[0];
      const noFundo = await primeira();
      const caixa = await pagina.$eval('.xterm-screen', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + 20 };
      });
      // Down the screen by 150 px: older rows come into view.
      await pagina.touchscreen.touchStart(caixa.x, caixa.y);
      for (let passo = 1; passo <= 10; passo++) await pagina.touchscreen.touchMove(caixa.x, caixa.y + 15 * passo);
      await pagina.touchscreen.touchEnd();
      await pagina.waitForFunction((antes) => window.__ecra()[0] !== antes, { timeout: 15_000 }, noFundo);
      const recuada = await primeira();
      // PgDn back to the foot, PgUp a page up.
      await pagina.click('#teclas-de-toque button:nth-child(8)');
      await pagina.waitForFunction((antes) => window.__ecra()[0] === antes, { timeout: 15_000 }, noFundo);
      await pagina.click('#teclas-de-toque button:nth-child(7)');
      await pagina.waitForFunction((antes) => window.__ecra()[0] !== antes, { timeout: 15_000 }, noFundo);
      assert.notEqual(recuada, noFundo);
      await pagina.close();
    });

    await t.test('the reading mode keeps a font of 12 px and scrolls sideways, and is remembered', async () => {
      const contexto = await navegador.createBrowserContext();
      const pagina = await abrir(servidor.endereco, { largura: 390, altura: 844, toque: true, contexto });
      await ferramentas(pagina).quando('C:\\ > ');
      assert.ok((await geometria(pagina)).letra < 12);
      await pagina.click('#leitura');
      const legivel = async () => {
        await pagina.waitForFunction(() => parseFloat(getComputedStyle(document.querySelector('.xterm-rows')).fontSize) >= 12,
          { timeout: 15_000 });
        assert.ok(await pagina.$eval('#terminal', (caixa) => caixa.scrollWidth > caixa.clientWidth));
        const medida = await geometria(pagina);
        assert.ok(medida.ultimaLinha <= medida.teclas, JSON.stringify(medida));
      };
      await legivel();
      await pagina.screenshot({ path: path.join(saida, 'web-390x844-leitura.png') });
      await pagina.reload({ waitUntil: 'load' });
      await ferramentas(pagina).quando('C:\\ > ');
      assert.equal(await pagina.$eval('#leitura', (caixa) => caixa.checked), true);
      await legivel();
      await contexto.close();
    });

    await t.test('a status that wraps refits the screen, at load and when it changes', async () => {
      const longo = `${servidor.endereco}${'pasta-de-um-nome-muito-comprido/'.repeat(6)}`;
      const pagina = await abrir(`${servidor.endereco}?disco=${encodeURIComponent(longo)}`, { largura: 1280, altura: 720 });
      const { noFim } = ferramentas(pagina);
      await noFim(prompt);
      const dentro = () => pagina.waitForFunction(() => {
        const linhas = document.querySelectorAll('.xterm-rows > div');
        const estado = document.getElementById('estado').getBoundingClientRect();
        const ecra = document.querySelector('.xterm-screen').getBoundingClientRect();
        return linhas[linhas.length - 1].getBoundingClientRect().bottom <= innerHeight && ecra.top >= estado.bottom;
      }, { timeout: 15_000 });
      assert.ok((await estado(pagina)).length > 200);
      await dentro();
      // A longer one set while the session runs.
      await pagina.evaluate(() => {
        document.getElementById('estado').textContent += ' Mais uma frase, e outra, e ainda outra, para que a linha de estado tenha uma terceira linha.'.repeat(2);
      });
      await dentro();
      await pagina.close();
    });

    await t.test('column 80 is clear of the scroll bar, as output arrives and with the mouse over it', async () => {
      const pagina = await abrir(servidor.endereco);
      const { quando, noFim } = ferramentas(pagina);
      await quando('C:\\ > ');
      await pagina.keyboard.type('dir\ndir\n');
      await noFim(prompt);
      const barra = await pagina.$eval('.xterm .scrollbar.vertical', (e) => e.getBoundingClientRect().toJSON());
      await pagina.mouse.move(barra.left + barra.width / 2, barra.top + 40);
      const medida = await pagina.evaluate(() => ({
        barra: document.querySelector('.xterm .scrollbar.vertical').getBoundingClientRect().left,
        coluna80: document.querySelector('.xterm-rows').getBoundingClientRect().right,
        visivel: getComputedStyle(document.querySelector('.xterm .scrollbar.vertical')).visibility,
      }));
      assert.ok(medida.barra >= medida.coluna80, JSON.stringify(medida));
      await pagina.close();
    });

    await t.test('every control is named in Portuguese, a finger wide, and the page says it is European Portuguese', async () => {
      const pagina = await abrir(servidor.endereco, { largura: 390, altura: 844, toque: true });
      await ferramentas(pagina).quando('C:\\ > ');
      assert.equal(await pagina.$eval('html', (e) => e.lang), 'pt-PT');
      const arvore = await pagina.accessibility.snapshot({ interestingOnly: false });
      const nos = [];
      const percorrer = (no) => {
        nos.push(no);
        for (const filho of no.children ?? []) percorrer(filho);
      };
      percorrer(arvore);
      const controlos = nos.filter((no) => ['button', 'textbox', 'checkbox', 'link'].includes(no.role));
      const nomes = controlos.map((no) => `${no.role}: ${no.name}`);
      assert.ok(nomes.includes('textbox: Entrada da linha de comandos'), nomes.join('\n'));
      for (const nome of ['button: Ctrl-C: interromper', 'button: Recuar uma página no ecrã', 'checkbox: Letra para ler',
        'button: Ecrã inteiro']) {
        assert.ok(nomes.includes(nome), `${nome} not in:\n${nomes.join('\n')}`);
      }
      assert.ok(!nomes.some((nome) => /terminal input|^[a-z]+: $/i.test(nome)), nomes.join('\n'));
      const pequenos = await pagina.evaluate(() => [...document.querySelectorAll('button, .botao, .opcao, .exemplo')]
        .filter((e) => e.offsetParent !== null || getComputedStyle(e).position === 'fixed')
        .map((e) => ({ nome: e.textContent.trim(), ...e.getBoundingClientRect().toJSON() }))
        .filter((r) => r.width < 44 || r.height < 44));
      assert.deepEqual(pequenos, []);
      await pagina.close();
    });

    await t.test('with less motion asked for, the cursor does not blink and BEL does not flash', async () => {
      const pagina = await abrir(servidor.endereco, {
        antes: (p) => p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]),
      });
      const { quando, noFim } = ferramentas(pagina);
      await quando('C:\\ > ');
      await pagina.evaluate(() => {
        window.__flashes = 0;
        new MutationObserver(() => {
          if (document.getElementById('terminal').classList.contains('campainha')) window.__flashes++;
        }).observe(document.getElementById('terminal'), { attributes: true });
      });
      await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'DISCO.TXT'), path.join(visitante, 'ver.txt'));
      await noFim('D:\\ >');
      await pagina.keyboard.type('ver\n');
      await quando('antes');
      await noFim('D:\\ >');
      assert.equal(await pagina.evaluate(() => window.__flashes), 0);
      assert.equal(await pagina.$('.xterm-cursor-blink'), null);
      assert.ok(await pagina.$('.xterm-cursor'));
      await pagina.close();
    });
  }

  if (parte === 'sessoes') {
    await t.test('a new session never shows a byte of the old one (50 openings, 10 in each of 5 browsers at once)', async () => {
      const amostra = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'].map((nome) => path.join(sitio, nome));
      // Each in a browser of its own: a browser draws only the page in front.
      const umaPagina = async () => {
        const { navegador: outro, fechar: fecharOutro } = await abrirChromium(npm, chromium);
        const pagina = await abrir(servidor.endereco, { contexto: outro });
        const { ecra, noFim } = ferramentas(pagina);
        await noFim(prompt);
        const escolha = await pagina.$('#abrir-ficheiros');
        let sujas = 0;
        for (let i = 0; i < 10; i++) {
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
        await fecharOutro();
        return sujas;
      };
      const sujas = await Promise.all(Array.from({ length: 5 }, umaPagina));
      assert.deepEqual(sujas, [0, 0, 0, 0, 0]);
    });
  }

  if (parte === 'grandes') {
    const pagina = await abrir(servidor.endereco);
    const { quando, ecra, noFim, so, comando, ctrlC } = ferramentas(pagina);
    await noFim(prompt);

    await t.test('a 1,000,000-line DIR completes, and Ctrl-C stops one at DELAY 0', async () => {
      const disco = discoDeUmBloco(path.join(dados, 'grande'), 1_000_000);
      await (await pagina.$('#abrir-ficheiros')).uploadFile(disco);
      await noFim(prompt);
      await comando('dir', '1000000 ficheiro(s)', 300_000);
      await noFim(prompt, 10_000);
      await pagina.screenshot({ path: path.join(saida, 'web-depois-de-um-milhao.png') });

      // A clear screen first, so that only the new listing can be seen.
      await pagina.keyboard.type('delay 0\ncls\n');
      await so(prompt);
      await pagina.keyboard.type('dir\n');
      await quando('TXT            100  01-01-1990');
      await ctrlC();
      await noFim(prompt, 60_000);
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
      // A command that runs longer than half a second says it is working,
      // and the mark goes when it is over.
      const marca = pagina.waitForSelector('#trabalho:not([hidden])', { timeout: 120_000 });
      await comando('dir', 'Directório de C:\\', 120_000);
      await noFim(prompt, 120_000);
      await marca;
      await pagina.waitForSelector('#trabalho[hidden]', { timeout: 15_000 });
      assert.equal(await pagina.$eval('#trabalho', (e) => e.textContent), 'a trabalhar…');
      await comando('cd dos', 'C:\\DOS > ', 120_000);
      medidas.memoriaComDoisGbBytes = await pagina.evaluate(async () =>
        (await performance.measureUserAgentSpecificMemory()).bytes);
      assert.ok(medidas.memoriaComDoisGbBytes <= limites.memoriaBytes, `${medidas.memoriaComDoisGbBytes} bytes`);
      // Another picture of the same name and size, with a folder at its
      // very end: what the page learnt of the first, whose end holds
      // nothing, must not hide it.
      const outro = path.join(dados, 'dois-gb-outro', 'DISCO.TXT');
      fs.mkdirSync(path.dirname(outro));
      const fimDoOutro = Buffer.from('\r\nDirect\xa2rio de C:\\NOVA\r\n\r\n', 'latin1');
      fs.copyFileSync(path.join(sitio, 'DISCO.TXT'), outro);
      fs.truncateSync(outro, fs.statSync(disco).size - fimDoOutro.length);
      fs.appendFileSync(outro, fimDoOutro);
      await (await pagina.$('#abrir-ficheiros')).uploadFile(outro);
      await noFim(prompt, 60_000);
      // A search through the 2 GiB that finds nothing stops at Ctrl-C too:
      // the first on this picture reads it all.
      await pagina.keyboard.type('cd nada\n');
      await new Promise((pronto) => setTimeout(pronto, 500));
      await ctrlC();
      await noFim(prompt, 60_000);
      const linhas = await ecra();
      assert.ok(linhas.includes('C:\\ > cd nada') && linhas.includes('^C'), linhas.join('\n'));
      // Found after a whole reading, and again once the page knows the picture.
      for (let vez = 0; vez < 2; vez++) {
        await pagina.keyboard.type('cd \\nova\n');
        await noFim('C:\\NOVA >', 120_000);
        await pagina.keyboard.type('cd \\\n');
        await noFim(prompt, 120_000);
      }
    });

    await t.test('a quick command never shows the mark of a long one', async () => {
      await pagina.evaluate(() => {
        window.__marcas = 0;
        new MutationObserver(() => {
          if (!document.getElementById('trabalho').hidden) window.__marcas++;
        }).observe(document.getElementById('trabalho'), { attributes: true });
      });
      await pagina.keyboard.type('cls\n');
      await so(prompt);
      await new Promise((pronto) => setTimeout(pronto, 700));
      assert.equal(await pagina.evaluate(() => window.__marcas), 0);
    });
    await pagina.close();
  }

  if (parte === 'ligacoes') {
    // A host that answers every path with its own page.
    const paginas = await servir(sitio, { tudoHtml: true, cors: true });
    t.after(() => paginas.fechar());
    const pagina = await abrir(servidor.endereco);
    const { quando, ecra, noFim, comando } = ferramentas(pagina);
    await noFim(prompt);

    await t.test('the example commands type themselves, at a key wait and after EXIT too, and BEL flashes once a command', async () => {
      await pagina.evaluate(() => {
        window.__flashes = 0;
        new MutationObserver(() => {
          if (document.getElementById('terminal').classList.contains('campainha')) window.__flashes++;
        }).observe(document.getElementById('terminal'), { attributes: true });
      });
      const visto = quando('C:\\DOS > ');
      await pagina.click('[data-comando="CD DOS"]');
      await visto;
      // At DIR /P's key wait, and with a line half typed: the command runs,
      // and nothing of it is taken as a key or joins the line.
      await comando('dir /p', 'Prima uma tecla para continuar . . .');
      const ajuda = quando('Comandos disponiveis:');
      await pagina.click('[data-comando="AJUDA"]');
      await ajuda;
      await noFim('C:\\DOS >');
      await pagina.keyboard.type('cd x');
      await pagina.click('[data-comando="DIR"]');
      await quando('59 ficheiro(s)');
      await noFim('C:\\DOS >');
      assert.ok(!(await ecra()).join('\n').includes('inválido'), (await ecra()).join('\n'));
      // After EXIT, a new session.
      await comando('exit', '[Sessão terminada');
      await pagina.click('[data-comando="DIR"]');
      await quando('Directório de C:\\');
      await noFim(prompt);
      assert.equal(await pagina.$eval('#recomecar', (botao) => botao.hidden), true);
      await comando('cd \\', 'C:\\ > ');
      await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'DISCO.TXT'),
        path.join(visitante, 'ver.txt'));
      await noFim('D:\\ >');
      await pagina.evaluate(() => { window.__flashes = 0; });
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
      assert.equal(await estado(pagina), 'Foram abertos DISCO.TXT e VER.TXT da pasta DISCO1; não há DISCOH.TXT.');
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
      await pagina.waitForFunction(() => document.getElementById('estado').textContent === 'Foram abertos DISCO.TXT e VER.TXT; não há DISCOH.TXT.');
      await noFim('D:\\ >');
      assert.deepEqual(pagina.erros, []);
      await pagina.close();
    });

    await t.test('?disco= opens a picture by its folder, and says what happened in Portuguese when it cannot', async () => {
      const nada = (endereco, porque) => `Não foi aberto nenhum disco de ${endereco}: ${porque}.`;
      const casos = [
        { disco: outraOrigem.endereco, prompt: 'D:\\ >', ligacao: true,
          estado: `Foi aberto DISCO.TXT de ${outraOrigem.endereco}; não há DISCOH.TXT nem VER.TXT.` },
        { disco: 'nada/', prompt, ligacao: false,
          estado: nada('nada/', 'o servidor não tem lá DISCO.TXT, DISCOH.TXT nem VER.TXT (respondeu 404)') },
        { disco: 'DISCO.TXT', prompt, ligacao: false,
          estado: nada('DISCO.TXT', 'o servidor não tem lá DISCO.TXT, DISCOH.TXT nem VER.TXT (respondeu 404); a ligação deve nomear a pasta que tem os ficheiros, não um deles') },
        { disco: 'http://127.0.0.1:1/', prompt, ligacao: false,
          estado: 'Não foi possível ler o disco em http://127.0.0.1:1/ (sem rede, ou o servidor não o permite).' },
        { disco: `${paginas.endereco}discos/um/`, prompt, ligacao: false,
          estado: nada(`${paginas.endereco}discos/um/`, 'o servidor respondeu com uma página web, que não é uma listagem') },
        // Empty, it asks for nothing: the sample.
        { disco: '', prompt, ligacao: false, estado: 'Foram abertos DISCO.TXT, DISCOH.TXT e VER.TXT do disco de exemplo.' },
      ];
      for (const caso of casos) {
        const pagina = await abrir(`${servidor.endereco}?disco=${encodeURIComponent(caso.disco)}`);
        await ferramentas(pagina).noFim(caso.prompt);
        assert.equal(await estado(pagina), caso.estado);
        const ligacao = await pagina.$eval('#ligacao', (a) => ({ hidden: a.hidden, href: a.href }));
        assert.equal(ligacao.hidden, !caso.ligacao, caso.disco);
        if (caso.ligacao) assert.equal(new URL(ligacao.href).searchParams.get('disco'), caso.disco);
        await pagina.close();
      }
    });

    await t.test('from file:// the page starts, says why the sample needs a server, and opens files', async () => {
      const pagina = await abrir(`file://${sitio}/index.html`, { largura: 1280, altura: 720 });
      const { quando, noFim } = ferramentas(pagina);
      await noFim(prompt);
      assert.match(await estado(pagina), /servidor/);
      // The status wraps: the screen was fitted below it.
      await pagina.waitForFunction(() => {
        const linhas = document.querySelectorAll('.xterm-rows > div');
        return linhas[linhas.length - 1].getBoundingClientRect().bottom <= innerHeight;
      }, { timeout: 15_000 });
      await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'DISCO.TXT'));
      await quando('D:\\ > ');
      assert.deepEqual(pagina.erros, []);
      await pagina.close();
    });

    await t.test('offline from the end of the first visit: a reload with no server shows the banner', async () => {
      const sitioSo = await servir(sitio);
      const contexto = await navegador.createBrowserContext();
      const pagina = await abrir(sitioSo.endereco, { contexto });
      await ferramentas(pagina).noFim(prompt);
      await pagina.evaluate(() => navigator.serviceWorker.ready);
      // No second visit online: the server gone, the browser offline.
      await sitioSo.fechar();
      await pagina.setOfflineMode(true);
      await pagina.reload({ waitUntil: 'load' });
      const { noFim, ecra } = ferramentas(pagina);
      await noFim(prompt);
      assert.deepEqual((await ecra()).slice(0, 5), arranqueDaAmostra);
      assert.equal(await pagina.evaluate(() => document.fonts.check('16px "Quibrel DOS"')), true);
      await contexto.close();
    });

    await t.test('the page can be installed, is described for sharing, and its title names the open volume', async () => {
      const pagina = await abrir(servidor.endereco);
      const { noFim } = ferramentas(pagina);
      await noFim(prompt);
      assert.equal(await pagina.title(), 'Quibrel — QUIBREL');
      const meta = await pagina.evaluate(() => Object.fromEntries([...document.querySelectorAll('meta[name], meta[property]')]
        .map((m) => [m.getAttribute('name') ?? m.getAttribute('property'), m.content])));
      for (const nome of ['description', 'og:title', 'og:description', 'og:type', 'og:image']) {
        assert.ok(meta[nome], `no meta ${nome}`);
      }
      await pagina.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await pagina.createCDPSession();
      const { url, errors } = await cdp.send('Page.getAppManifest');
      assert.ok(url.endsWith('/manifest.webmanifest'), url);
      assert.deepEqual(errors, []);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      // Another disk, another name; a disk with no volume line, none.
      await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'DISCO.TXT'));
      await noFim('D:\\ >');
      assert.equal(await pagina.title(), 'Quibrel — VISITA');
      await (await pagina.$('#abrir-ficheiros')).uploadFile(path.join(visitante, 'ver.txt'));
      await ferramentas(pagina).quando('Ficheiro de dados principal não encontrado');
      assert.equal(await pagina.title(), 'Quibrel');
      assert.deepEqual(pagina.erros, []);
      await pagina.close();
    });

    await t.test('beside each file of the site, a gzip and a brotli copy of its bytes', () => {
      const ficheiros = fs.readdirSync(sitio).filter((nome) => !/\.(gz|br)$/.test(nome));
      assert.ok(ficheiros.includes('index.html') && ficheiros.includes('quibrel.js') && ficheiros.includes('servico.js'));
      for (const nome of ficheiros) {
        const bytes = fs.readFileSync(path.join(sitio, nome));
        assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(sitio, `${nome}.gz`))).equals(bytes), `${nome}.gz`);
        assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(sitio, `${nome}.br`))).equals(bytes), `${nome}.br`);
      }
    });
  }

  fs.writeFileSync(path.join(saida, `web-visitas-${parte}.json`), `${JSON.stringify(medidas, null, 2)}\n`);
  console.log(JSON.stringify(medidas));
});
