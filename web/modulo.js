// Put at the start of the module (--pre-js). Before main runs, the data
// files become read-only files of its working folder, where the shell
// opens them: in the page's worker the visitor's `blobs` ([{name, data}]),
// read as the shell asks for their bytes; under node the `ficheiros`
// ({NOME: bytes}) whoever starts the module gives.

// Each read of a visitor's file costs the worker a trip to the browser
// whatever its size, so the shell's small reads are served from one large
// read ahead of them, one for each file. A file up to `inteiroAte` is read
// whole, once: every command searches it again.
var leituraAdiante = 16 * 1024 * 1024;
var inteiroAte = 128 * 1024 * 1024;

// What the worker learns of a file as the shell first reads in each of its
// blocks of `bloco` bytes, for each byte a search has asked about (a header's anchor,
// the totals' one, Ctrl-Z): where the byte first and last stands in the
// block, and the last LF before its first. A few numbers a block, kept on
// the file's node, which is this visitor's file for this session only: a
// picture opened anew is a new worker, with nothing known.
var bloco = 1024 * 1024;

function indiceDoByte(no, byte) {
  var indices = no.indices || (no.indices = {});
  if (!indices[byte]) {
    var blocos = Math.ceil(no.contents.size / bloco);
    indices[byte] = {
      conhecido: new Uint8Array(blocos),
      primeira: new Float64Array(blocos),
      ultima: new Float64Array(blocos),
      lfAntes: new Float64Array(blocos),
    };
  }
  return indices[byte];
}

/// Notes every byte asked about in block `j`, when `lido` holds it (whole,
/// as slices start on a block). A block at a time, as the shell reads it,
/// so that no one step keeps the worker long from a Ctrl-C.
function notarBloco(no, lido, j) {
  var base = j * bloco;
  var fimDoBloco = Math.min(base + bloco, no.contents.size);
  if (!lido || base < lido.inicio || fimDoBloco > lido.inicio + lido.bytes.length) return;
  for (var byte in no.indices || {}) {
    var indice = no.indices[byte];
    if (indice.conhecido[j]) continue;
    var bytes = lido.bytes.subarray(base - lido.inicio, fimDoBloco - lido.inicio);
    var p = bytes.indexOf(Number(byte));
    indice.primeira[j] = p < 0 ? -1 : base + p;
    indice.ultima[j] = p < 0 ? -1 : base + bytes.lastIndexOf(Number(byte));
    var lf = p < 0 ? -1 : bytes.subarray(0, p).lastIndexOf(10);
    indice.lfAntes[j] = lf < 0 ? -1 : base + lf;
    indice.conhecido[j] = 1;
  }
}

/// How many bytes from `posicao` on hold neither `a` nor `b` and end just
/// after a LF or at the file's end, as far as the blocks known tell; 0 when
/// they cannot tell.
function linhasSemNo(no, posicao, a, b) {
  var indices = [indiceDoByte(no, a), indiceDoByte(no, b)];
  // The block being read was read before anyone asked.
  notarBloco(no, no.lidoAdiante, Math.floor(posicao / bloco));
  var tamanho = no.contents.size;
  for (var j = Math.floor(posicao / bloco); j * bloco < tamanho; j++) {
    var primeira = Infinity;
    var lfAntes = -1;
    for (var i = 0; i < 2; i++) {
      var indice = indices[i];
      if (!indice.conhecido[j]) return 0;
      if (indice.ultima[j] < posicao) continue;
      // Where in the block after `posicao` it stands is not known.
      if (indice.primeira[j] < posicao) return 0;
      if (indice.primeira[j] < primeira) {
        primeira = indice.primeira[j];
        lfAntes = indice.lfAntes[j];
      }
    }
    if (primeira !== Infinity) return lfAntes < posicao ? 0 : lfAntes + 1 - posicao;
  }
  return Math.max(0, tamanho - posicao);
}

Module['linhasSem'] = function (fd, a, b) {
  var stream = FS.getStream(fd);
  // Only the visitor's files, which the worker reads itself.
  if (!stream || typeof Blob === 'undefined' || !(stream.node.contents instanceof Blob)) return 0;
  return linhasSemNo(stream.node, stream.position, a, b);
};

function lerAdiante(stream, buffer, offset, length, position) {
  var no = stream.node;
  var lido = no.lidoAdiante;
  if (!lido || position < lido.inicio || position + length > lido.inicio + lido.bytes.length) {
    var tamanho = no.contents.size;
    if (position >= tamanho) return 0;
    var inteiro = tamanho <= inteiroAte;
    // From the start of a block, so that every block read is read whole
    // once and noted.
    var inicio = inteiro ? 0 : position - (position % bloco);
    var fim = inteiro ? tamanho : Math.min(tamanho, Math.max(position + length, inicio + leituraAdiante));
    lido = no.lidoAdiante = {
      inicio: inicio,
      bytes: new Uint8Array(WORKERFS.reader.readAsArrayBuffer(no.contents.slice(inicio, fim))),
    };
  }
  var desde = position - lido.inicio;
  var n = Math.min(length, lido.bytes.length - desde);
  buffer.set(lido.bytes.subarray(desde, desde + n), offset);
  for (var j = Math.floor(position / bloco); j * bloco < position + n; j++) notarBloco(no, lido, j);
  return n;
}

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/disco');
  if (Module['blobs']) {
    WORKERFS.stream_ops.read = lerAdiante;
    FS.mount(WORKERFS, { blobs: Module['blobs'] }, '/disco');
  } else {
    var ficheiros = Module['ficheiros'] || {};
    Object.keys(ficheiros).forEach(function (nome) {
      // The module only reads them, so it may keep the caller's bytes.
      FS.writeFile('/disco/' + nome, ficheiros[nome], { canOwn: true });
      FS.chmod('/disco/' + nome, 292 /* 0444 */);
    });
  }
  FS.chdir('/disco');
});
