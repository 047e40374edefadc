// The page: a terminal widget of 80 by 25, the sample disk beside
// index.html, one given by ?disco=, or the visitor's own files, and one
// session of the shell at a time, run in a worker (trabalhador.js).
'use strict';

(() => {
  const nomes = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'];
  const colunas = 80;
  const linhas = 25;
  // Below this the font is no longer read with ease: the screen scrolls
  // sideways instead, from its first column. With "Letra para ler" the
  // screen never goes below the larger one.
  const letraMinimaPx = 7;
  const letraParaLerPx = 12;
  const letraMaximaPx = 20;
  const pedacoMaximo = 16 * 1024;
  // A command that runs longer than this shows that it is working.
  const trabalhoVisivelMs = 500;
  const ctrlC = '\x03';
  const titulo = 'Quibrel';
  // The row a phone's keyboard lacks: what each key sends to the shell, or
  // what it does to the screen's scroll-back; and its name for whoever
  // cannot see it.
  const teclasDeToque = [
    { nome: 'Tab', dados: '\t', rotulo: 'Tab: completar' },
    { nome: 'Esc', dados: '\x1b', rotulo: 'Esc: apagar a linha' },
    { nome: '\u2191', dados: '\x1b[A', rotulo: 'Linha anterior' },
    { nome: '\u2193', dados: '\x1b[B', rotulo: 'Linha seguinte' },
    { nome: '\u2190', dados: '\x1b[D', rotulo: 'Para a esquerda' },
    { nome: '\u2192', dados: '\x1b[C', rotulo: 'Para a direita' },
    { nome: 'PgUp', paginas: -1, rotulo: 'Recuar uma p\u00e1gina no ecr\u00e3' },
    { nome: 'PgDn', paginas: 1, rotulo: 'Avan\u00e7ar uma p\u00e1gina no ecr\u00e3' },
    { nome: 'Ctrl-C', dados: ctrlC, rotulo: 'Ctrl-C: interromper' },
    { nome: 'Enter', dados: '\r', rotulo: 'Enter' },
  ];
  // Code page 860's upper half, for the volume's name in the title.
  const cp860 = '\u00c7\u00fc\u00e9\u00e2\u00e3\u00e0\u00c1\u00e7\u00ea\u00ca\u00e8\u00cd\u00d4\u00ec\u00c3\u00c2' +
    '\u00c9\u00c0\u00c8\u00f4\u00f5\u00f2\u00da\u00f9\u00cc\u00d5\u00dc\u00a2\u00a3\u00d9\u20a7\u00d3' +
    '\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u00d2\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb';

  const estado = document.getElementById('estado');
  const trabalho = document.getElementById('trabalho');
  const recomecar = document.getElementById('recomecar');
  const ligacao = document.getElementById('ligacao');
  const ecra = document.getElementById('terminal');
  const fila = document.getElementById('teclas-de-toque');
  const leitor = document.getElementById('leitor-de-ecra');
  const som = document.getElementById('som');
  const leitura = document.getElementById('leitura');
  const ecraInteiro = document.getElementById('ecra-inteiro');
  const semMovimento = window.matchMedia('(prefers-reduced-motion: reduce)');

  // The extended mode (quibrel --alargado): a switch beside the others.
  const alargado = document.createElement('input');
  alargado.type = 'checkbox';
  alargado.id = 'alargado';
  const rotuloDoAlargado = document.createElement('label');
  // Left out on short and on narrow screens, as the page's other extras are:
  // the screen first (?alargado=1 still asks for it there).
  rotuloDoAlargado.className = 'opcao extra extra-estreito';
  rotuloDoAlargado.title = 'DIR *.EXE, DIR /S, /B e /W, TREE e as letras das unidades, como num DOS do seu tempo';
  rotuloDoAlargado.append(alargado, ' Modo alargado');
  som.closest('label').after(rotuloDoAlargado);

  // The page's options, in one place: those the visitor sets and the page
  // remembers in this browser, and what the address asks for.
  const pedidoDoEndereco = new URLSearchParams(location.search);
  const lembradas = [
    { caixa: leitura, chave: 'quibrel.leitura', aplicar: () => ajustar() },
    // A session runs in one mode: the switch starts it again on the same disk.
    { caixa: alargado, chave: 'quibrel.alargado', aplicar: () => sessao && comecar(sessao.ficheiros, sessao.origem) },
  ];
  const lembrar = (chave, valor) => {
    try {
      localStorage.setItem(chave, valor ? '1' : '0');
    } catch {
      // A browser that keeps nothing: the option lasts for the visit.
    }
  };
  const lembrado = (chave) => {
    try {
      return localStorage.getItem(chave) === '1';
    } catch {
      return false;
    }
  };
  for (const opcao of lembradas) {
    opcao.caixa.checked = lembrado(opcao.chave);
    opcao.caixa.addEventListener('change', () => {
      lembrar(opcao.chave, opcao.caixa.checked);
      opcao.aplicar();
    });
  }
  // ?alargado=1 (or 0) in a link decides for this visit only.
  const pedidoDoAlargado = pedidoDoEndereco.get('alargado');
  if (pedidoDoAlargado !== null) alargado.checked = pedidoDoAlargado === '1';

  // The widget's own words, for assistive technology, in the page's language.
  Terminal.strings.promptLabel = 'Entrada da linha de comandos';
  Terminal.strings.tooMuchOutput = 'Demasiado texto para ler em voz alta';
  const terminal = new Terminal({
    cols: colunas,
    rows: linhas,
    // The shell writes LF alone, as a DOS text console took it.
    convertEol: true,
    scrollback: 1000,
    screenReaderMode: leitor.checked,
    fontFamily: '"Quibrel DOS", monospace',
    fontSize: 16,
    cursorStyle: 'underline',
    cursorBlink: !semMovimento.matches,
    theme: { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000' },
  });
  terminal.open(ecra);
  semMovimento.addEventListener('change', () => {
    terminal.options.cursorBlink = !semMovimento.matches;
  });

  // The worker's script: the module and trabalhoDoQuibrel, from their own
  // text, so that it is made the same way from a server and from file://.
  const trabalhoEmTexto = URL.createObjectURL(new Blob([
    'var _scriptDir;\nvar criarQuibrel = ', criarQuibrel.toString(), ';\n(', trabalhoDoQuibrel.toString(), ')();\n',
  ], { type: 'text/javascript' }));

  /// The session on screen: its worker, the files it was given, how many
  /// batches of keys it was sent, and whether its shell waits at a prompt
  /// on which nothing was typed yet.
  let sessao = null;

  function comecar(ficheiros, origem) {
    if (sessao) sessao.trabalhador.terminate();
    const esta = {
      ficheiros, origem, viva: true, trabalhador: new Worker(trabalhoEmTexto), enviados: 0, noPrompt: false,
    };
    sessao = esta;
    recomecar.hidden = true;
    ligacao.hidden = !origem;
    if (origem) ligacao.href = `?disco=${encodeURIComponent(origem)}${alargado.checked ? '&alargado=1' : ''}`;
    pararDeTrabalhar();
    nomearOVolume(ficheiros['DISCO.TXT']);
    // Through the widget's queue, after whatever the old session sent.
    terminal.write('\x1bc');
    terminal.focus();
    esta.trabalhador.onmessage = (evento) => {
      if (sessao !== esta) return;
      const mensagem = evento.data;
      if (mensagem.tipo === 'escrever') {
        // The widget parses each piece it is given at one go: small ones
        // leave the page its turn between them.
        const texto = mensagem.texto;
        for (let inicio = 0; inicio < texto.length; inicio += pedacoMaximo) {
          const pedaco = texto.slice(inicio, inicio + pedacoMaximo);
          terminal.write(pedaco, () => esta.trabalhador.postMessage({ tipo: 'desenhado', n: pedaco.length }));
        }
      } else if (mensagem.tipo === 'espera') {
        // Unless keys were sent since, which it has not seen yet.
        if (mensagem.recebidos === esta.enviados) {
          esta.noPrompt = mensagem.linhaNova;
          pararDeTrabalhar();
        }
      } else if (mensagem.tipo === 'acabou') {
        acabou(esta, '[Sess\u00e3o terminada: prima Enter ou \u00abCome\u00e7ar de novo\u00bb.]');
      } else if (mensagem.tipo === 'parou') {
        acabou(esta, '[O programa parou.]');
        dizer('O programa parou por um erro: comece de novo.');
      }
    };
    esta.trabalhador.onerror = () => {
      acabou(esta, '[O programa n\u00e3o arrancou.]');
      dizer('O programa n\u00e3o arrancou neste navegador.');
    };
    esta.trabalhador.postMessage({
      tipo: 'comecar', ficheiros, colunas: terminal.cols, argumentos: alargado.checked ? ['--alargado'] : [],
    });
  }

  function acabou(esta, aviso) {
    esta.viva = false;
    esta.trabalhador.terminate();
    pararDeTrabalhar();
    terminal.write(`\n${aviso}\n`);
    recomecar.hidden = false;
  }

  function enviar(dados) {
    if (sessao && sessao.viva) {
      sessao.enviados++;
      sessao.noPrompt = false;
      sessao.trabalhador.postMessage({ tipo: 'teclas', dados });
      if (!relogioDoTrabalho) relogioDoTrabalho = setTimeout(() => { trabalho.hidden = false; }, trabalhoVisivelMs);
    } else if (dados === '\r' && sessao) {
      comecar(sessao.ficheiros, sessao.origem);
    }
  }

  // "a trabalhar…" once the shell has been busy for a while since the
  // last keys; gone as soon as it waits for keys again.
  let relogioDoTrabalho = null;
  trabalho.textContent = 'a trabalhar\u2026';
  trabalho.hidden = true;
  function pararDeTrabalhar() {
    clearTimeout(relogioDoTrabalho);
    relogioDoTrabalho = null;
    trabalho.hidden = true;
  }

  /// A command typed for the visitor: at a prompt with something typed on
  /// it, or while a command runs or waits for a key, Ctrl-C first, as the
  /// visitor would; after EXIT, in a new session.
  function escreverComando(comando) {
    if (!sessao) return;
    if (!sessao.viva) {
      comecar(sessao.ficheiros, sessao.origem);
      enviar(`${comando}\r`);
    } else {
      enviar(`${sessao.noPrompt ? '' : ctrlC}${comando}\r`);
    }
    terminal.focus();
  }

  terminal.onData(enviar);
  // Shift-Tab is left to the page: the way out of the terminal by keyboard.
  terminal.attachCustomKeyEventHandler((evento) => !(evento.key === 'Tab' && evento.shiftKey));

  // One short flash a command: the shell rings once a command. Not when
  // the visitor asks for less motion.
  terminal.onBell(() => {
    if (!semMovimento.matches) {
      ecra.classList.remove('campainha');
      void ecra.offsetWidth;
      ecra.classList.add('campainha');
    }
    if (som.checked) tocar();
  });
  let audio = null;
  function tocar() {
    audio = audio || new AudioContext();
    const oscilador = audio.createOscillator();
    const volume = audio.createGain();
    volume.gain.value = 0.1;
    oscilador.frequency.value = 800;
    oscilador.connect(volume).connect(audio.destination);
    oscilador.start();
    oscilador.stop(audio.currentTime + 0.12);
  }

  leitor.addEventListener('change', () => {
    terminal.options.screenReaderMode = leitor.checked;
  });

  function dizer(texto) {
    estado.textContent = texto;
  }

  /// The title names the volume of the disk open, from the first volume
  /// line of its main listing: "Quibrel — NOME".
  async function nomearOVolume(disco) {
    document.title = titulo;
    if (!disco) return;
    let inicio;
    try {
      inicio = new Uint8Array(await disco.slice(0, 512).arrayBuffer());
    } catch {
      return;
    }
    let texto = '';
    for (const byte of inicio) {
      if (byte === 0x1a) break;
      if (byte !== 0x0d) texto += byte < 0x80 ? String.fromCharCode(byte) : (cp860[byte - 0x80] ?? ' ');
    }
    const volume = texto.split('\n')[1]?.match(/^ *O volume na unidade \S+ \u00e9 (.+)$/)?.[1];
    // Control bytes are dropped: the title shows the name, nothing else.
    const nome = volume?.replace(/[\x00-\x1f\x7f]/g, '').trim();
    if (nome && sessao?.ficheiros['DISCO.TXT'] === disco) document.title = `${titulo} \u2014 ${nome}`;
  }

  /// The largest font up to letraMaximaPx with which 80 columns fit the
  /// width and 25 rows the height left on screen, never below the minimum:
  /// the screen's whole box (its scroll bar's column too) and its focus
  /// ring, 3 px a side, inside the box's 4 px of padding. For reading, only
  /// the height counts, and the larger minimum.
  function ajustar() {
    const paraLer = leitura.checked;
    const largura = paraLer ? Infinity : ecra.clientWidth - 8 - 6;
    const acima = ecra.getBoundingClientRect().top + window.scrollY;
    const abaixo = fila.hidden ? 0 : fila.offsetHeight;
    const altura = window.innerHeight - acima - abaixo - 12;
    const minimo = paraLer ? letraParaLerPx : letraMinimaPx;
    const caixa = ecra.querySelector('.xterm');
    const cabe = () => {
      const { width, height } = caixa.getBoundingClientRect();
      return width <= largura && height <= altura;
    };
    // From the largest down: the cell's size is not quite in proportion.
    let tamanho = letraMaximaPx;
    terminal.options.fontSize = tamanho;
    while (!cabe() && tamanho > minimo) {
      tamanho -= 0.5;
      terminal.options.fontSize = tamanho;
    }
  }
  // Once a frame at most, whatever changed: the window, or the frame the
  // screen sits in (a status that wraps, the keyboard's row, a heading).
  let ajusteMarcado = false;
  function ajustarDepois() {
    if (ajusteMarcado) return;
    ajusteMarcado = true;
    requestAnimationFrame(() => {
      ajusteMarcado = false;
      ajustar();
    });
  }
  window.addEventListener('resize', ajustarDepois);
  const observador = new ResizeObserver(ajustarDepois);
  for (const caixa of [document.querySelector('header'), ecra, fila]) observador.observe(caixa);

  // On a touch screen: the keys a phone's keyboard lacks, kept above the
  // keyboard when it opens; a tap on the screen opens the keyboard, and a
  // drag scrolls back through what was shown.
  const toque = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  if (toque) {
    for (const tecla of teclasDeToque) {
      const botao = document.createElement('button');
      botao.type = 'button';
      botao.className = 'botao';
      botao.textContent = tecla.nome;
      botao.setAttribute('aria-label', tecla.rotulo);
      // The terminal keeps the focus, so the keyboard stays open.
      botao.addEventListener('pointerdown', (evento) => evento.preventDefault());
      botao.addEventListener('click', () => {
        if (tecla.paginas) terminal.scrollPages(tecla.paginas);
        else enviar(tecla.dados);
        terminal.focus();
      });
      fila.append(botao);
    }
    fila.hidden = false;
    document.body.classList.add('toque');
    ecra.addEventListener('click', () => terminal.focus());
    if (window.visualViewport) {
      const acimaDoTeclado = () => {
        const tapado = window.innerHeight - window.visualViewport.height - window.visualViewport.offsetTop;
        document.body.style.setProperty('--teclado', `${Math.max(0, tapado)}px`);
      };
      window.visualViewport.addEventListener('resize', acimaDoTeclado);
      window.visualViewport.addEventListener('scroll', acimaDoTeclado);
    }
  }
  arrastarParaRecuar();

  /// A vertical drag on the screen moves its scroll-back a row for every
  /// row's height dragged; a sideways one is left to the page, which
  /// scrolls a screen wider than the window.
  function arrastarParaRecuar() {
    let inicio = null;
    ecra.addEventListener('touchstart', (evento) => {
      const dedo = evento.touches[0];
      inicio = evento.touches.length === 1 ? { x: dedo.clientX, y: dedo.clientY, vertical: null } : null;
    }, { passive: true });
    ecra.addEventListener('touchmove', (evento) => {
      if (!inicio) return;
      const dedo = evento.touches[0];
      const dx = dedo.clientX - inicio.x;
      const dy = dedo.clientY - inicio.y;
      if (inicio.vertical === null && Math.hypot(dx, dy) > 6) inicio.vertical = Math.abs(dy) > Math.abs(dx);
      if (!inicio.vertical) return;
      evento.preventDefault();
      const altura = ecra.querySelector('.xterm-rows > div')?.getBoundingClientRect().height || 16;
      const linhasArrastadas = Math.trunc(dy / altura);
      if (linhasArrastadas) {
        terminal.scrollLines(-linhasArrastadas);
        inicio.y += linhasArrastadas * altura;
      }
    }, { passive: false });
    ecra.addEventListener('touchend', () => { inicio = null; });
  }

  if (document.fullscreenEnabled) {
    ecraInteiro.hidden = false;
    ecraInteiro.addEventListener('click', () => {
      const pedido = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
      pedido.catch(() => {}).finally(() => terminal.focus());
    });
  }

  for (const exemplo of document.querySelectorAll('[data-comando]')) {
    exemplo.addEventListener('click', () => escreverComando(exemplo.dataset.comando));
  }

  /// "Foi aberto X" or "Foram abertos X, Y e Z", `de` where, and what is
  /// missing: the words of a status line about the files opened.
  function relatorio(abertos, de) {
    const lista = (itens, e) => (itens.length > 1 ? `${itens.slice(0, -1).join(', ')} ${e} ${itens.at(-1)}` : itens[0]);
    const faltam = nomes.filter((nome) => !abertos.includes(nome));
    const verbo = abertos.length > 1 ? 'Foram abertos' : 'Foi aberto';
    const falta = faltam.length ? `; n\u00e3o h\u00e1 ${lista(faltam, 'nem')}` : '';
    return `${verbo} ${lista(abertos, 'e')}${de ? ` ${de}` : ''}${falta}.`;
  }

  /// The data files among `entradas` ({partes, ficheiro}, the parts of
  /// each path below what was chosen): those at the top, or else those
  /// of the one folder below that has the most of them.
  function escolher(entradas) {
    const porPasta = new Map();
    for (const { partes, ficheiro } of entradas) {
      if (partes.length > 2) continue;
      const nome = partes[partes.length - 1].toUpperCase();
      if (!nomes.includes(nome)) continue;
      const pasta = partes.length === 2 ? partes[0] : '';
      if (!porPasta.has(pasta)) porPasta.set(pasta, {});
      const ficheiros = porPasta.get(pasta);
      // DISCO.TXT before disco.txt, whatever order they came in.
      if (!(nome in ficheiros) || partes[partes.length - 1] === nome) ficheiros[nome] = ficheiro;
    }
    if (porPasta.has('')) return { pasta: '', ficheiros: porPasta.get('') };
    const pastas = [...porPasta.keys()].sort((a, b) =>
      Object.keys(porPasta.get(b)).length - Object.keys(porPasta.get(a)).length || a.localeCompare(b));
    return pastas.length ? { pasta: pastas[0], ficheiros: porPasta.get(pastas[0]) } : null;
  }

  function abrir(entradas, pastaEscolhida) {
    if (!entradas.length) {
      dizer(pastaEscolhida ? 'A pasta escolhida est\u00e1 vazia.' : 'N\u00e3o foi escolhido nenhum ficheiro.');
      return;
    }
    const escolha = escolher(entradas);
    if (!escolha) {
      dizer(`N\u00e3o h\u00e1 ${nomes.join(', ')} ${pastaEscolhida ? 'nesta pasta nem nas pastas dentro dela' : 'entre estes ficheiros'}: nada foi aberto.`);
      return;
    }
    const abertos = nomes.filter((nome) => nome in escolha.ficheiros);
    dizer(relatorio(abertos, escolha.pasta ? `da pasta ${escolha.pasta}` : ''));
    comecar(escolha.ficheiros, null);
  }

  for (const id of ['abrir-ficheiros', 'abrir-pasta']) {
    const escolha = document.getElementById(id);
    escolha.addEventListener('change', () => {
      const pasta = id === 'abrir-pasta';
      abrir(Array.from(escolha.files, (ficheiro) => ({
        // A folder's paths start with the folder's own name.
        partes: (pasta ? ficheiro.webkitRelativePath.split('/').slice(1) : [ficheiro.name]),
        ficheiro,
      })), pasta);
      escolha.value = '';
    });
  }
  recomecar.addEventListener('click', () => sessao && comecar(sessao.ficheiros, sessao.origem));

  // Files or a folder dropped anywhere on the page.
  document.addEventListener('dragover', (evento) => {
    evento.preventDefault();
    document.body.classList.add('a-largar');
  });
  document.addEventListener('dragleave', (evento) => {
    if (!evento.relatedTarget) document.body.classList.remove('a-largar');
  });
  document.addEventListener('drop', async (evento) => {
    evento.preventDefault();
    document.body.classList.remove('a-largar');
    const raizes = Array.from(evento.dataTransfer.items, (item) => item.webkitGetAsEntry()).filter(Boolean);
    try {
      if (raizes.length === 1 && raizes[0].isDirectory) {
        abrir(await lerPasta(raizes[0], [], 2), true);
      } else {
        const ficheiros = await Promise.all(raizes.filter((r) => r.isFile).map(ficheiroDe));
        abrir(ficheiros.map((ficheiro) => ({ partes: [ficheiro.name], ficheiro })), false);
      }
    } catch {
      dizer('N\u00e3o foi poss\u00edvel ler o que foi largado.');
    }
  });

  const ficheiroDe = (entrada) => new Promise((dar, falhar) => entrada.file(dar, falhar));

  /// The files of `pasta` and of the folders within it, `niveis` deep.
  async function lerPasta(pasta, acima, niveis) {
    const leitorDaPasta = pasta.createReader();
    const filhos = [];
    for (;;) {
      const lote = await new Promise((dar, falhar) => leitorDaPasta.readEntries(dar, falhar));
      if (!lote.length) break;
      filhos.push(...lote);
    }
    const entradas = [];
    for (const filho of filhos) {
      const partes = [...acima, filho.name];
      if (filho.isFile) entradas.push({ partes, ficheiro: await ficheiroDe(filho) });
      else if (niveis > 1) entradas.push(...await lerPasta(filho, partes, niveis - 1));
    }
    return entradas;
  }

  /// Whether the first bytes of a response are those of a web page, which
  /// no listing starts with.
  async function eHtml(resposta, corpo) {
    if ((resposta.headers.get('Content-Type') ?? '').toLowerCase().startsWith('text/html')) return true;
    const inicio = new TextDecoder('latin1').decode(await corpo.slice(0, 256).arrayBuffer());
    return /^\s*<(!doctype html|html|head|body)[\s>]/i.test(inicio);
  }

  /// The three files of the folder at `endereco`, those that are there, and
  /// for those that are not, what the server did: 'rede' (no answer),
  /// 'html' (a web page in its place) or the HTTP status.
  async function lerDoEndereco(endereco) {
    const pasta = new URL(endereco.endsWith('/') ? endereco : `${endereco}/`, location.href);
    const ficheiros = {};
    const faltas = [];
    await Promise.all(nomes.map(async (nome) => {
      try {
        const resposta = await fetch(new URL(nome, pasta));
        if (!resposta.ok) {
          faltas.push(resposta.status);
          return;
        }
        const corpo = await resposta.blob();
        if (await eHtml(resposta, corpo)) faltas.push('html');
        else ficheiros[nome] = corpo;
      } catch {
        faltas.push('rede');
      }
    }));
    return { ficheiros, faltas };
  }

  /// Why nothing came from `endereco`, in the words of the status line.
  function porqueNada(endereco, faltas) {
    if (faltas.every((falta) => falta === 'rede')) {
      return `N\u00e3o foi poss\u00edvel ler o disco em ${endereco} (sem rede, ou o servidor n\u00e3o o permite).`;
    }
    if (faltas.includes('html')) {
      return `N\u00e3o foi aberto nenhum disco de ${endereco}: o servidor respondeu com uma p\u00e1gina web, que n\u00e3o \u00e9 uma listagem.`;
    }
    const estados = [...new Set(faltas.filter((falta) => typeof falta === 'number'))].join(', ');
    const ficheiro = nomes.find((nome) => endereco.replace(/\/+$/, '').toUpperCase().endsWith(`/${nome}`) ||
      endereco.replace(/\/+$/, '').toUpperCase() === nome);
    const dica = ficheiro ? '; a liga\u00e7\u00e3o deve nomear a pasta que tem os ficheiros, n\u00e3o um deles' : '';
    return `N\u00e3o foi aberto nenhum disco de ${endereco}: o servidor n\u00e3o tem l\u00e1 ${nomes.slice(0, -1).join(', ')} nem ${nomes.at(-1)} (respondeu ${estados})${dica}.`;
  }

  async function arrancar() {
    // An empty ?disco= asks for nothing: the sample, as without it.
    const pedido = pedidoDoEndereco.get('disco') || null;
    if (location.protocol === 'file:' && pedido === null) {
      dizer('Aberta como ficheiro, a p\u00e1gina n\u00e3o l\u00ea o disco de exemplo, que precisa de um servidor (make web-run); \u00abAbrir ficheiros\u2026\u00bb funciona.');
      comecar({}, null);
      return;
    }
    const endereco = pedido === null ? './' : pedido;
    const { ficheiros, faltas } = await lerDoEndereco(endereco);
    const abertos = nomes.filter((nome) => nome in ficheiros);
    if (pedido === null) {
      dizer(abertos.length ? relatorio(abertos, 'do disco de exemplo') : 'O disco de exemplo n\u00e3o est\u00e1 junto da p\u00e1gina.');
    } else {
      dizer(abertos.length ? relatorio(abertos, `de ${endereco}`) : porqueNada(endereco, faltas));
    }
    // A link is offered only to a disk that opened.
    comecar(ficheiros, abertos.length ? pedido : null);
  }

  // Offline once the first visit is over, and installed as an app; from
  // file:// neither can be, and the page works the same.
  if (location.protocol !== 'file:') {
    const manifesto = document.createElement('link');
    manifesto.rel = 'manifest';
    manifesto.href = 'manifest.webmanifest';
    document.head.append(manifesto);
    // After the page's own loads, which its copies of the site then follow.
    const registar = () => navigator.serviceWorker.register('servico.js').catch(() => {});
    if ('serviceWorker' in navigator) {
      if (document.readyState === 'complete') registar();
      else window.addEventListener('load', registar);
    }
  }

  (document.fonts ? document.fonts.load('16px "Quibrel DOS"') : Promise.resolve())
    .catch(() => {})
    .then(() => {
      ajustar();
      return arrancar();
    });
})();
