// The page: a terminal widget of 80 by 25, the sample disk beside
// index.html, one given by ?disco=, or the visitor's own files, and one
// session of the shell at a time, run in a worker (trabalhador.js).
'use strict';

(() => {
  const nomes = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'];
  const colunas = 80;
  const linhas = 25;
  // Below this the font is no longer read with ease: the screen scrolls
  // sideways instead, from its first column.
  const letraMinimaPx = 7;
  const letraMaximaPx = 20;
  const pedacoMaximo = 16 * 1024;
  const teclasDeToque = {
    Tab: '\t', Esc: '\x1b', '\u2191': '\x1b[A', '\u2193': '\x1b[B', '\u2190': '\x1b[D', '\u2192': '\x1b[C',
    'Ctrl-C': '\x03', Enter: '\r',
  };

  const estado = document.getElementById('estado');
  const recomecar = document.getElementById('recomecar');
  const ligacao = document.getElementById('ligacao');
  const ecra = document.getElementById('terminal');
  const leitor = document.getElementById('leitor-de-ecra');
  const som = document.getElementById('som');

  // The extended mode (quibrel --alargado): a switch beside the others,
  // remembered by the browser, and ?alargado=1 (or 0) in a link.
  const chaveDoAlargado = 'quibrel.alargado';
  const alargado = document.createElement('input');
  alargado.type = 'checkbox';
  alargado.id = 'alargado';
  const pedidoDoAlargado = new URLSearchParams(location.search).get('alargado');
  const lembrado = (() => {
    try {
      return localStorage.getItem(chaveDoAlargado);
    } catch {
      return null;
    }
  })();
  alargado.checked = (pedidoDoAlargado ?? lembrado) === '1';
  const rotuloDoAlargado = document.createElement('label');
  // Left out on short screens, as the page's other extras are: the screen first.
  rotuloDoAlargado.className = 'opcao extra';
  rotuloDoAlargado.title = 'DIR *.EXE, DIR /S, /B e /W, TREE e as letras das unidades, como num DOS do seu tempo';
  rotuloDoAlargado.append(alargado, ' Modo alargado');
  som.closest('label').after(rotuloDoAlargado);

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
    cursorBlink: true,
    theme: { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000' },
  });
  terminal.open(ecra);

  // The worker's script: the module and trabalhoDoQuibrel, from their own
  // text, so that it is made the same way from a server and from file://.
  const trabalhoEmTexto = URL.createObjectURL(new Blob([
    'var _scriptDir;\nvar criarQuibrel = ', criarQuibrel.toString(), ';\n(', trabalhoDoQuibrel.toString(), ')();\n',
  ], { type: 'text/javascript' }));

  /// The session on screen: its worker and the files it was given.
  let sessao = null;

  function comecar(ficheiros, origem) {
    if (sessao) sessao.trabalhador.terminate();
    const esta = { ficheiros, origem, viva: true, trabalhador: new Worker(trabalhoEmTexto) };
    sessao = esta;
    recomecar.hidden = true;
    ligacao.hidden = !origem;
    if (origem) ligacao.href = `?disco=${encodeURIComponent(origem)}${alargado.checked ? '&alargado=1' : ''}`;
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
      } else if (mensagem.tipo === 'acabou') {
        acabou(esta, '[Sess\u00e3o terminada: prima Enter ou \u00abCome\u00e7ar de novo\u00bb.]');
      } else if (mensagem.tipo === 'parou') {
        acabou(esta, '[O programa parou.]');
        estado.textContent = 'O programa parou por um erro: comece de novo.';
      }
    };
    esta.trabalhador.onerror = () => {
      acabou(esta, '[O programa n\u00e3o arrancou.]');
      estado.textContent = 'O programa n\u00e3o arrancou neste navegador.';
    };
    esta.trabalhador.postMessage({
      tipo: 'comecar', ficheiros, colunas: terminal.cols, argumentos: alargado.checked ? ['--alargado'] : [],
    });
  }

  function acabou(esta, aviso) {
    esta.viva = false;
    esta.trabalhador.terminate();
    terminal.write(`\n${aviso}\n`);
    recomecar.hidden = false;
  }

  function enviar(dados) {
    if (sessao && sessao.viva) sessao.trabalhador.postMessage({ tipo: 'teclas', dados });
    else if (dados === '\r' && sessao) comecar(sessao.ficheiros, sessao.origem);
  }

  terminal.onData(enviar);
  // Shift-Tab is left to the page: the way out of the terminal by keyboard.
  terminal.attachCustomKeyEventHandler((evento) => !(evento.key === 'Tab' && evento.shiftKey));

  // One short flash a command: the shell rings once a command.
  terminal.onBell(() => {
    ecra.classList.remove('campainha');
    void ecra.offsetWidth;
    ecra.classList.add('campainha');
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

  // A session runs in one mode: the switch starts it again on the same disk.
  alargado.addEventListener('change', () => {
    try {
      localStorage.setItem(chaveDoAlargado, alargado.checked ? '1' : '0');
    } catch {
      // Without storage the switch holds for this visit.
    }
    if (sessao) comecar(sessao.ficheiros, sessao.origem);
  });

  leitor.addEventListener('change', () => {
    terminal.options.screenReaderMode = leitor.checked;
  });

  /// The largest font up to letraMaximaPx with which 80 columns fit the
  /// width and 25 rows the height left on screen, never below the minimum.
  function ajustar() {
    const largura = ecra.clientWidth - 12;
    const acima = ecra.getBoundingClientRect().top + window.scrollY;
    const abaixo = document.getElementById('teclas-de-toque').offsetHeight;
    const altura = window.innerHeight - acima - abaixo - 12;
    const ecraXterm = ecra.querySelector('.xterm-screen');
    const cabe = () => {
      const { width, height } = ecraXterm.getBoundingClientRect();
      return width <= largura && height <= altura;
    };
    // From the largest down: the cell's size is not quite in proportion.
    let tamanho = letraMaximaPx;
    terminal.options.fontSize = tamanho;
    while (!cabe() && tamanho > letraMinimaPx) {
      tamanho -= 0.5;
      terminal.options.fontSize = tamanho;
    }
  }
  // Once a frame at most, however many resize events come.
  let ajusteMarcado = false;
  window.addEventListener('resize', () => {
    if (ajusteMarcado) return;
    ajusteMarcado = true;
    requestAnimationFrame(() => {
      ajusteMarcado = false;
      ajustar();
    });
  });

  // On a touch screen: the keys a phone's keyboard lacks, and a tap on the
  // screen opens the keyboard.
  const toque = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  const fila = document.getElementById('teclas-de-toque');
  if (toque) {
    for (const [nome, codigos] of Object.entries(teclasDeToque)) {
      const botao = document.createElement('button');
      botao.type = 'button';
      botao.className = 'botao';
      botao.textContent = nome;
      // The terminal keeps the focus, so the keyboard stays open.
      botao.addEventListener('pointerdown', (evento) => evento.preventDefault());
      botao.addEventListener('click', () => {
        enviar(codigos);
        terminal.focus();
      });
      fila.append(botao);
    }
    fila.hidden = false;
    ecra.addEventListener('click', () => terminal.focus());
  }

  for (const exemplo of document.querySelectorAll('[data-comando]')) {
    exemplo.addEventListener('click', () => {
      enviar(`${exemplo.dataset.comando}\r`);
      terminal.focus();
    });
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
      estado.textContent = pastaEscolhida ? 'A pasta escolhida est\u00e1 vazia.' : 'Nenhum ficheiro escolhido.';
      return;
    }
    const escolha = escolher(entradas);
    if (!escolha) {
      estado.textContent = `Nem ${nomes.join(', ')} ${pastaEscolhida ? 'nesta pasta nem nas pastas dentro dela' : 'entre estes ficheiros'}: nada foi aberto.`;
      return;
    }
    const abertos = nomes.filter((nome) => nome in escolha.ficheiros);
    estado.textContent = `Abertos${escolha.pasta ? ` de ${escolha.pasta}` : ''}: ${abertos.join(', ')}`;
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
      estado.textContent = 'N\u00e3o foi poss\u00edvel ler o que foi largado.';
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

  /// The three files of the folder at `endereco`, those that are there.
  async function lerDoEndereco(endereco) {
    const pasta = new URL(endereco.endsWith('/') ? endereco : `${endereco}/`, location.href);
    const ficheiros = {};
    let falhas = 0;
    await Promise.all(nomes.map(async (nome) => {
      try {
        const resposta = await fetch(new URL(nome, pasta));
        if (resposta.ok) ficheiros[nome] = await resposta.blob();
      } catch {
        falhas++;
      }
    }));
    return { ficheiros, falhas };
  }

  async function arrancar() {
    const pedido = new URLSearchParams(location.search).get('disco');
    if (location.protocol === 'file:' && pedido === null) {
      estado.textContent = 'Aberta como ficheiro, a p\u00e1gina n\u00e3o l\u00ea o disco de exemplo, que precisa de um servidor (make web-run); \u00abAbrir ficheiros\u2026\u00bb funciona.';
      comecar({}, null);
      return;
    }
    const endereco = pedido === null ? './' : pedido;
    const { ficheiros, falhas } = await lerDoEndereco(endereco);
    const lidos = Object.keys(ficheiros).length;
    if (pedido === null) {
      estado.textContent = lidos ? 'Disco de exemplo' : 'O disco de exemplo n\u00e3o est\u00e1 junto da p\u00e1gina.';
    } else if (falhas === nomes.length) {
      estado.textContent = `N\u00e3o foi poss\u00edvel ler o disco em ${endereco} (sem rede, ou o servidor n\u00e3o o permite).`;
    } else {
      estado.textContent = lidos ? `Disco de ${endereco}` : `Nem ${nomes.join(', ')} em ${endereco}.`;
    }
    comecar(ficheiros, pedido);
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    // Offline after the first visit; without it the page works the same.
    navigator.serviceWorker.register('servico.js').catch(() => {});
  }

  (document.fonts ? document.fonts.load('16px "Quibrel DOS"') : Promise.resolve())
    .catch(() => {})
    .then(() => {
      ajustar();
      return arrancar();
    });
})();
