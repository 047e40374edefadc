/*
 * Rebuilds the captured text of a DIR /S, fed in pieces of whatever size, as the listing that the
 * shell browses. `alimentar` settles the encoding on the first four bytes, `juntar` cuts the text
 * into lines, `acabar_linha` converts each one, and `tratar` sorts it by kind and passes it to its
 * handler. The handlers share `estado_`, which tells whether an entry belongs to an open block, to
 * a skipped one or to none, and they write through `escritor_`. Some findings are reported at
 * once, others are counted until the end. `terminar` must follow the last piece: it flushes the
 * last line, closes the open block and writes the totals.
 */
#include "importacao.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "erro_fatal.h"
#include "linhas.h"
#include "listagem/caixa.h"
#include "mensagens.h"

namespace quibrel::mkdisco {

namespace {

// Ctrl-Z, the DOS end-of-file mark: `juntar` ignores whatever follows the first one.
constexpr char fim_de_ficheiro_dos = '\x1A';

// A number other than 437 and 860 falls to 850, so a new page needs a case here as well as its
// place in the option's texts.
Codificacao da_pagina(int pagina) {
  switch (pagina) {
    case 437: return Codificacao::ibm437;
    case 860: return Codificacao::ibm860;
    default: return Codificacao::ibm850;
  }
}

/// The letters of code page 860: its accented letters, and ß.
bool letra_860(unsigned char byte) {
  // Plain ASCII has its own test because the ranges below hold only for the high half. Their gaps
  // are signs, not letters: 0x9B is the cent, 0x9C the pound and 0x9E the peseta.
  if (byte < 0x80) return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  return byte <= 0x9A || byte == 0x9D || (byte >= 0x9F && byte <= 0xA5) || byte == 0xA9 || byte == 0xE1;
}

/// A path as the shell's header test compares it.
std::string chave(std::string_view path) {
  return maiusculas_de(path);
}

// Takes "C:\" and longer, but neither "C:" nor a network path. `tratar` applies this to headers
// first, which lets `tratar_cabecalho` and `traduzir` cut off the first three characters without
// looking.
bool caminho_de_unidade(std::string_view path) {
  const char letra = maiuscula(path.empty() ? '\0' : path[0]);
  return letra >= 'A' && letra <= 'Z' && path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

/// The label of a capture without volume lines: its file's name, without
/// the folders and the extension, as DOS would have written it.
std::string rotulo_do_nome(std::string_view caminho) {
  const auto barra = caminho.rfind('/');
  std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
  // Cuts at the first dot, not the last: "tmp/Lista.old.txt" gives LISTA. The label is cut only
  // after the conversion, so that its length is counted in single-byte characters.
  nome = nome.substr(0, nome.find('.'));
  Conversor utf8(Codificacao::utf8);
  std::string rotulo = maiusculas_cp860(nome_em_cp860(utf8, nome));
  cortar_rotulo(rotulo);
  return rotulo;
}

}  // namespace

// Keeps a reference to `relatorio`, which must outlive this object, since `terminar` still reports
// to it.
Importador::Importador(std::optional<int> pagina_de_codigo, std::optional<char> unidade, Destino& destino,
                       Relatorio& relatorio, std::string_view nome)
    : pagina_de_codigo_(pagina_de_codigo),
      unidade_escrita_(unidade),
      escritor_(destino),
      relatorio_(relatorio),
      nome_(nome) {}

Importador::~Importador() = default;

void Importador::alimentar(std::string_view bytes) {
  if (!codificacao_decidida_) {
    // Four bytes tell every byte-order mark apart, and UTF-16 without one.
    const std::size_t em_falta = 4 - inicio_.size();
    // Pieces may be shorter than four bytes. After a piece of 3 and one of 10, `em_falta` is 1:
    // one byte completes the start and the other nine go on below.
    inicio_.append(bytes.substr(0, em_falta));
    bytes.remove_prefix(std::min(em_falta, bytes.size()));
    if (inicio_.size() < 4) return;
    decidir_codificacao();
  }
  // UTF-16 has to be converted before the lines are cut, because its CR and LF take two bytes
  // each, one of them NUL.
  if (conversor_continuo_) {
    std::string convertido;
    conversor_continuo_->converter(bytes, convertido);
    juntar(convertido);
  } else {
    juntar(bytes);
  }
}

void Importador::decidir_codificacao() {
  codificacao_decidida_ = true;
  std::string resto = std::move(inicio_);
  inicio_.clear();
  // Places past the end read as 0x01, which is not NUL, so a capture of one or two bytes is not
  // taken for unmarked UTF-16.
  const auto byte = [&](std::size_t i) { return i < resto.size() ? resto[i] : '\x01'; };
  std::optional<Codificacao> utf16;
  std::size_t marca = 0;
  if (resto.starts_with("\xFF\xFE") || resto.starts_with("\xFE\xFF")) {
    utf16 = resto[0] == '\xFF' ? Codificacao::utf16le : Codificacao::utf16be;
    marca = 2;
  } else if (byte(0) != '\0' && byte(1) == '\0' && byte(2) != '\0' && byte(3) == '\0') {
    // What "cmd /u" writes: UTF-16, little end first, without a mark.
    utf16 = Codificacao::utf16le;
  } else if (byte(0) == '\0' && byte(1) != '\0' && byte(2) == '\0' && byte(3) != '\0') {
    utf16 = Codificacao::utf16be;
  }
  if (utf16) {
    conversor_continuo_ = std::make_unique<Conversor>(*utf16);
    std::string convertido;
    conversor_continuo_->converter(std::string_view(resto).substr(marca), convertido);
    juntar(convertido);
    return;
  }
  utf8_ = std::make_unique<Conversor>(Codificacao::utf8);
  if (resto.starts_with("\xEF\xBB\xBF")) {
    tudo_utf8_ = true;
    resto.erase(0, 3);
  } else if (pagina_de_codigo_) {
    // A page given by the user makes the 850 table below needless: `pagina_para` returns `pagina_`
    // before it looks at the table.
    pagina_ = std::make_unique<Conversor>(da_pagina(*pagina_de_codigo_));
  } else {
    pagina_850_ = std::make_unique<Conversor>(Codificacao::ibm850);
    // Notes what each high byte becomes when read as 850 and written in 860. One that does not
    // come out as a single byte is noted as '_', the sign of a letter that 850 would lose.
    for (int i = 0; i < 128; ++i) {
      std::string lido;
      pagina_850_->converter(std::string(1, static_cast<char>(0x80 + i)), lido);
      pagina_850_->terminar(lido);
      leitura_850_[static_cast<std::size_t>(i)] = lido.size() == 1 ? lido[0] : '_';
    }
  }
  juntar(resto);
}

// Cuts the text into lines, keeping its state in members so that a line, or a CR and its LF, may
// be split between two pieces.
void Importador::juntar(std::string_view unidades) {
  for (const char c : unidades) {
    if (fim_de_texto_) return;
    // Counted here, after every line before it was read, so that the
    // pieces the capture comes in change nothing.
    if (++unidades_lidas_ > maximo_sem_estrutura && !houve_volume_ && !houve_cabecalho_) {
      throw ErroFatal(mensagens::nao_e_captura(nome_));
    }
    // A CR is judged only when the next character is known. In a file with LF ends, "ab\rcd"
    // becomes "abcd" and "ab\r\n" ends one line; if the first end met is a lone CR, each later CR
    // ends a line too.
    if (cr_pendente_) {
      cr_pendente_ = false;
      if (c == '\n') {
        if (fim_de_linha_ == FimDeLinha::por_saber) fim_de_linha_ = FimDeLinha::lf;
        acabar_linha(true);
        continue;
      }
      // The first line end tells whether a CR alone ends lines, as in old
      // Macintosh text, or is dropped, as the shell drops it.
      if (fim_de_linha_ == FimDeLinha::por_saber) fim_de_linha_ = FimDeLinha::cr;
      if (fim_de_linha_ == FimDeLinha::cr) acabar_linha(true);
    }
    if (c == fim_de_ficheiro_dos) {
      fim_de_texto_ = true;
    } else if (c == '\n') {
      if (fim_de_linha_ == FimDeLinha::por_saber) fim_de_linha_ = FimDeLinha::lf;
      acabar_linha(true);
    } else if (c == '\r') {
      cr_pendente_ = true;
    } else {
      // The text stops growing at the maximum but the count goes on, so that `acabar_linha` knows
      // how much was dropped.
      if (linha_.size() < maximo_da_linha_importada) linha_ += c;
      ++comprimento_da_linha_;
    }
  }
}

// Picks the page for a line that is not UTF-8. The first line that 850 and 860 read differently
// decides for the rest of the capture, since `pagina_` is then set and returned at once.
Conversor& Importador::pagina_para(std::string_view linha) {
  if (pagina_) return *pagina_;
  bool igual = true;
  std::uint64_t so_860 = 0;
  std::uint64_t so_850 = 0;
  for (const char c : linha) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) continue;
    const char em_850 = leitura_850_[byte - 0x80];
    if (em_850 == c) continue;
    igual = false;
    // Weighs each byte for one page or the other. 0xC6 is ã in 850 and becomes 0x84, a letter,
    // while 0xC6 itself is no letter in 860: that speaks for 850. A letter of 860 that 850 can
    // only turn into '_' speaks for 860.
    if (em_850 == '_' && letra_860(byte)) ++so_860;
    if (em_850 != '_' && letra_860(static_cast<unsigned char>(em_850)) && !letra_860(byte)) ++so_850;
  }
  // Bytes that both read alike decide nothing.
  if (igual) return *pagina_850_;
  // One byte in favour of 850 outweighs any number for 860, and a line with no evidence either way
  // also goes to 850.
  const int pagina = so_860 > 0 && so_850 == 0 ? 860 : 850;
  nota_da_pagina_ = mensagens::pagina_escolhida(nome_, pagina, numero_da_linha_);
  // `pagina_850_` is empty after this move, which is harmless only because `pagina_` is set and
  // tested first from now on.
  pagina_ = pagina == 860 ? std::make_unique<Conversor>(Codificacao::ibm860) : std::move(pagina_850_);
  return *pagina_;
}

// Gives the current line in the picture's encoding. A plain ASCII line is valid UTF-8 too, so it
// never reaches `pagina_para` unless a page was given; a given page also turns off the UTF-8 test.
std::string Importador::converter_linha() {
  if (conversor_continuo_) return std::move(linha_);
  std::string linha;
  Conversor& conversor = (tudo_utf8_ || (!pagina_de_codigo_ && e_utf8(linha_))) ? *utf8_ : pagina_para(linha_);
  conversor.converter(linha_, linha);
  conversor.terminar(linha);
  return linha;
}

// Ends the current line, with `terminada` false when the capture stopped before its line end. The
// number goes up first, because the handlers and `pagina_para` name the line by it.
void Importador::acabar_linha(bool terminada) {
  ++numero_da_linha_;
  const std::uint64_t comprimento = comprimento_da_linha_;
  if (comprimento > maximo_da_linha_importada) ++linhas_cortadas_;
  // What the cut dropped: a line of 5000 bytes keeps 4096 and leaves 904 here, which
  // `tratar_cabecalho` adds back to get a header's true length. It must be worked out before
  // `converter_linha`, which may move `linha_` away.
  excesso_da_linha_ = comprimento - std::min<std::uint64_t>(comprimento, linha_.size());
  std::string linha = converter_linha();
  linha_.clear();
  comprimento_da_linha_ = 0;
  // A NUL or Ctrl-Z would end the shell's reading; no DIR writes them.
  tirar_controlos(linha, false);
  tratar(linha, terminada);
}

// Writes the volume lines once, whichever of `tratar_cabecalho` and `terminar` comes first.
// Changes to `volume_` after that do not reach the listing.
void Importador::escrever_volume() {
  if (volume_escrito_) return;
  escritor_.escrever_volume(volume_);
  volume_escrito_ = true;
}

void Importador::tratar_volume(const LinhaDeVolume& lido) {
  // Another DIR's volume lines, after the first header, say nothing new.
  if (houve_volume_ || houve_cabecalho_) return;
  houve_volume_ = true;
  // A network volume has no letter. `tratar_cabecalho` sets one from the first header, or from the
  // letter the user chose.
  if (lido.unidade == 0) {
    relatorio_.aviso(mensagens::volume_de_rede(nome_, numero_da_linha_));
  } else {
    volume_.unidade = lido.unidade;
  }
  volume_.rotulo = lido.rotulo;
  const std::size_t comprimento = lido.rotulo.size();
  if (cortar_rotulo(volume_.rotulo)) {
    relatorio_.aviso(mensagens::rotulo_da_captura_cortado(nome_, numero_da_linha_, comprimento,
                                                          maximo_do_rotulo));
  }
}

// Opens a block under its name in the picture, `path`, and remembers its name in the capture,
// `chave_do_bloco`. The line number comes as an argument because a pending header was read some
// lines before the current one.
void Importador::abrir_bloco(std::string path, const std::string& chave_do_bloco, std::uint64_t linha,
                             std::uint64_t comprimento) {
  if (comprimento >= pedaco_do_shell) {
    relatorio_.aviso(mensagens::cabecalho_longo_na_captura(nome_, linha, comprimento, pedaco_do_shell));
  }
  if (escritor_.abrir_bloco(path)) relatorio_.aviso(mensagens::linha_partida(nome_, linha));
  caminho_do_bloco_ = std::move(path);
  chave_do_bloco_ = chave_do_bloco;
  estado_ = Estado::em_bloco;
}

// Opens the first header held back for its length, after writing a block for each folder above it.
// `data` is the date given to those folders: that of the first entry, or an empty one when the
// block has none.
void Importador::abrir_pendente(const Data& data) {
  CabecalhoPendente pendente = std::move(*pendente_);
  pendente_.reset();
  const std::string path = escritor_.escrever_antepassados(pendente.path, data);
  if (path != pendente.path) mudados_[pendente.chave] = path;
  // The folders above have their blocks now: a later one of theirs would
  // be a second.
  for (auto barra = pendente.chave.find('\\', 3); barra != std::string::npos;
       barra = pendente.chave.find('\\', barra + 1)) {
    vistos_.emplace(std::hash<std::string_view>{}(std::string_view(pendente.chave).substr(0, barra)),
                    pendente.linha);
  }
  vistos_.emplace(std::hash<std::string_view>{}(std::string_view(pendente.chave).substr(0, 3)), pendente.linha);
  relatorio_.nota(mensagens::comeca_na_raiz(nome_, pendente.linha, pendente.comprimento, pedaco_dos_totais,
                                           path.substr(0, 3)));
  abrir_bloco(path, pendente.chave, pendente.linha, pendente.comprimento);
}

void Importador::fechar_bloco() {
  // A header still pending here had no entries. It has to be opened before it is closed, or its
  // folder would be missing from the listing.
  if (pendente_) abrir_pendente(Data{});
  if (estado_ == Estado::em_bloco) escritor_.fechar_bloco();
  estado_ = Estado::fora_de_bloco;
}

// Turns a path of the capture into the picture's, with the drive the user chose and the folder
// names that had to change. `mudados_` goes from capitalised paths of the capture to whole paths
// of the picture, so both are followed side by side.
std::string Importador::traduzir(std::string_view path) const {
  std::string traduzido(path.substr(0, 3));
  if (unidade_escrita_) traduzido[0] = *unidade_escrita_;
  if (mudados_.empty()) return traduzido.append(path.substr(3));
  std::string original = chave(path.substr(0, 3));
  for (std::string_view resto = path.substr(3); !resto.empty();) {
    const std::string_view nome = resto.substr(0, resto.find('\\'));
    resto.remove_prefix(std::min(resto.size(), nome.size() + 1));
    original = caminho_dentro(original, chave(nome));
    const auto mudado = mudados_.find(original);
    // With C:\A changed to C:\_A, the path C:\a\b first becomes C:\_A and then C:\_A\b: a changed
    // folder carries over to everything below it.
    traduzido = mudado != mudados_.end() ? mudado->second : caminho_dentro(traduzido, nome);
  }
  return traduzido;
}

void Importador::tratar_cabecalho(std::string_view path) {
  // The block above ends even when this header turns out to be skipped; otherwise the skipped
  // entries would join it.
  fechar_bloco();
  const char unidade = maiuscula(path[0]);
  // The first header's letter, as captured and not as chosen by the user, fixes the drive for the
  // whole import.
  if (unidade_ == 0) unidade_ = unidade;
  da_unidade_ = unidade == unidade_;
  if (!da_unidade_) {
    ++outras_unidades_[unidade];
    estado_ = Estado::a_saltar;
    return;
  }
  std::string chave_lida = chave(path);
  // The map keeps a hash and the line of the first header, not the path. When the key is already
  // there `emplace` changes nothing, so `visto->second` is still the first line.
  const auto [visto, novo] = vistos_.emplace(std::hash<std::string>{}(chave_lida), numero_da_linha_);
  if (!novo) {
    if (repeticoes_.size() < linhas_nomeadas) repeticoes_.push_back({numero_da_linha_, visto->second});
    ++numero_de_repeticoes_;
    estado_ = Estado::a_saltar;
    return;
  }
  // A new block makes the capture incomplete again until a line of free bytes follows.
  inteira_ = false;
  const std::uint64_t comprimento = cabecalho(path).size() + excesso_da_linha_;
  if (!houve_cabecalho_) {
    houve_cabecalho_ = true;
    volume_.unidade = unidade_escrita_.value_or(unidade);
    if (!houve_volume_) {
      volume_.rotulo = rotulo_do_nome(nome_);
      relatorio_.aviso(mensagens::sem_volume(nome_));
    }
    escrever_volume();
    if (comprimento > pedaco_dos_totais) {
      // The shell takes its first folder from the fifth line, in a piece of 80.
      pendente_ = CabecalhoPendente{traduzir(path), chave_lida, numero_da_linha_, comprimento};
      estado_ = Estado::em_bloco;
      return;
    }
  }
  abrir_bloco(traduzir(path), chave_lida, numero_da_linha_, comprimento);
}

void Importador::tratar_entrada(const LinhaDeEntradaLida& entrada) {
  // Entries of a skipped block are passed over in silence: the block itself was already counted as
  // repeated or as another drive's.
  if (estado_ == Estado::a_saltar) return;
  if (estado_ != Estado::em_bloco) {
    por_ler();
    return;
  }
  if (pendente_) abrir_pendente(entrada.data);
  inteira_ = false;
  if (entrada.pasta) {
    ++lidos_.pastas;
  } else {
    ++lidos_.ficheiros;
    lidos_.bytes += entrada.tamanho;
  }
  const EntradaEscrita escrita =
      escritor_.escrever_entrada(LinhaDeEntrada{entrada.data, entrada.pasta, entrada.tamanho, entrada.nome});
  if (escrita.partida) {
    relatorio_.aviso(mensagens::linha_partida(nome_, numero_da_linha_));
    if (entrada.pasta) {
      // The writer changed this folder's name, so its own header, which comes later with the old
      // name, must be translated to the new one by `traduzir`.
      mudados_[caminho_dentro(chave_do_bloco_, chave(entrada.nome))] =
          caminho_dentro(caminho_do_bloco_, escrita.nome);
    }
  }
}

void Importador::tratar_bytes_livres(const LinhaDeBytesLivres& livres) {
  // DOS 3.3 ended its one block with this line, and had no summary.
  if (estado_ == Estado::em_bloco) fechar_bloco();
  estado_ = Estado::fora_de_bloco;
  // Free bytes after a block of another drive say nothing about the picture's drive.
  if (houve_cabecalho_ && !da_unidade_) return;
  if (!bytes_livres_lidos_) {
    bytes_livres_lidos_ = true;
    bytes_livres_ = livres.bytes_livres;
    // The totals the capture gives: the summary right above, and the
    // folders of this line when it counts them.
    if (anterior_resumo_) {
      totais_ditos_ = ultimo_resumo_;
      pastas_ditas_ = livres.pastas;
    }
  }
  if (houve_cabecalho_) inteira_ = true;
}

// Keeps the numbers of the first lines only, up to `linhas_nomeadas`, but counts them all for the
// report.
void Importador::por_ler() {
  if (por_ler_.size() < linhas_nomeadas) por_ler_.push_back(numero_da_linha_);
  ++numero_por_ler_;
}

// Acts on one converted line. It first takes back guesses made from shape alone, then deals with a
// line cut by the end of the capture, and only then changes any state.
void Importador::tratar(std::string_view linha, bool terminada) {
  LinhaDaCaptura lida = ler_linha_da_captura(linha);
  if (const auto* cabecalho_lido = std::get_if<LinhaDeCabecalho>(&lida)) {
    // Known by its shape only, a header stands after an empty line or the
    // volume lines.
    const bool no_sitio = cabecalho_lido->pelas_palavras || anterior_vazia_ ||
                          (houve_volume_ && !houve_cabecalho_ && estado_ == Estado::fora_de_bloco);
    // A header that fails becomes an unknown line, which inside a block closes it and outside is
    // dropped.
    if (!no_sitio || !caminho_de_unidade(cabecalho_lido->path)) lida = OutraLinha{};
  }
  // A serial number is known by its shape only, which a block never holds.
  if (std::holds_alternative<LinhaDeSerie>(lida) && estado_ == Estado::em_bloco) lida = OutraLinha{};
  if (!terminada) {
    // The capture ends inside this line. Only the free bytes, or what
    // stands outside the blocks, can be taken whole.
    const bool inteira = std::holds_alternative<LinhaDeBytesLivres>(lida) ||
                         (estado_ != Estado::em_bloco && (std::holds_alternative<OutraLinha>(lida) ||
                                                          std::holds_alternative<LinhaEmBranco>(lida)));
    if (!inteira) {
      cortada_na_linha_ = numero_da_linha_;
      return;
    }
  }
  const bool vazia = std::holds_alternative<LinhaEmBranco>(lida);
  const bool resumo = std::holds_alternative<LinhaDeResumo>(lida);
  if (const auto* volume = std::get_if<LinhaDeVolume>(&lida)) {
    if (estado_ == Estado::em_bloco) fechar_bloco();
    estado_ = Estado::fora_de_bloco;
    tratar_volume(*volume);
  } else if (const auto* serie = std::get_if<LinhaDeSerie>(&lida)) {
    if (houve_volume_ && !houve_serie_ && !houve_cabecalho_) {
      volume_.serie = serie->serie;
      houve_serie_ = true;
    }
  } else if (const auto* cabecalho_lido = std::get_if<LinhaDeCabecalho>(&lida)) {
    tratar_cabecalho(cabecalho_lido->path);
  } else if (const auto* entrada = std::get_if<LinhaDeEntradaLida>(&lida)) {
    tratar_entrada(*entrada);
  } else if (const auto* lido = std::get_if<LinhaDeResumo>(&lida)) {
    if (estado_ == Estado::em_bloco) fechar_bloco();
    estado_ = Estado::fora_de_bloco;
    // Each block's summary replaces the one before, so when the free bytes arrive this holds the
    // nearest one.
    ultimo_resumo_ = *lido;
  } else if (const auto* livres = std::get_if<LinhaDeBytesLivres>(&lida)) {
    tratar_bytes_livres(*livres);
  } else if (std::holds_alternative<LinhaDosTotais>(lida)) {
    if (estado_ == Estado::em_bloco) fechar_bloco();
    estado_ = Estado::fora_de_bloco;
  } else if (std::holds_alternative<OutraLinha>(lida) && estado_ == Estado::em_bloco) {
    // What no DIR writes ends the block: a header of a form not known
    // must not join its entries to the block above.
    por_ler();
    fechar_bloco();
  }
  if (!vazia) anterior_resumo_ = resumo;
  anterior_vazia_ = vazia;
}

void Importador::terminar() {
  // A capture shorter than four bytes has not been decided or cut into lines yet.
  if (!codificacao_decidida_) decidir_codificacao();
  if (conversor_continuo_) {
    std::string convertido;
    conversor_continuo_->terminar(convertido);
    juntar(convertido);
  }
  // A CR at the very end still ends its line, so that line counts as whole and not as cut.
  if (cr_pendente_) {
    cr_pendente_ = false;
    acabar_linha(true);
  }
  if (!linha_.empty() || comprimento_da_linha_ > 0) acabar_linha(false);
  // Can be judged only now, since the flushes above may have brought the one line that matters.
  if (!houve_volume_ && !houve_cabecalho_) throw ErroFatal(mensagens::nao_e_captura(nome_));
  if (nota_da_pagina_) relatorio_.nota(*nota_da_pagina_);
  if (!houve_cabecalho_ && unidade_escrita_) volume_.unidade = *unidade_escrita_;
  escrever_volume();
  if (!houve_cabecalho_) {
    // The root's empty block keeps the totals off the fifth line, where
    // the shell takes the root's path from.
    relatorio_.aviso(mensagens::captura_sem_cabecalhos(nome_));
    escritor_.abrir_bloco(std::string(1, volume_.unidade) + ":\\");
    estado_ = Estado::em_bloco;
  }
  fechar_bloco();
  escritor_.escrever_totais(bytes_livres_);
  avisar_no_fim();
}

void Importador::avisar_no_fim() {
  if (linhas_cortadas_ > 0) {
    relatorio_.aviso(mensagens::linhas_cortadas(nome_, linhas_cortadas_, maximo_da_linha_importada));
  }
  // At most one of these three is reported: once the capture is known to be cut, its totals are
  // not compared.
  if (cortada_na_linha_ > 0) {
    relatorio_.erro(mensagens::cortada_a_meio(nome_, cortada_na_linha_));
  } else if (houve_cabecalho_ && !inteira_) {
    relatorio_.erro(mensagens::cortada_sem_totais(nome_, numero_da_linha_));
  } else if (totais_ditos_) {
    // Without a folder count in the capture, the count read stands in for it, so that only files
    // and bytes can differ.
    const Contagem ditos{totais_ditos_->ficheiros, totais_ditos_->bytes, pastas_ditas_.value_or(lidos_.pastas)};
    if (ditos != lidos_) {
      relatorio_.aviso(mensagens::totais_diferentes(nome_, lidos_.ficheiros, lidos_.bytes, lidos_.pastas,
                                                    ditos.ficheiros, ditos.bytes, pastas_ditas_));
    }
  }
  for (const auto& repeticao : repeticoes_) {
    relatorio_.erro(mensagens::bloco_repetido(nome_, repeticao.linha, repeticao.primeira));
  }
  if (numero_de_repeticoes_ > repeticoes_.size()) {
    relatorio_.erro(mensagens::mais_blocos_repetidos(nome_, numero_de_repeticoes_ - repeticoes_.size()));
  }
  for (const auto& [unidade, blocos] : outras_unidades_) {
    relatorio_.erro(mensagens::outra_unidade(nome_, unidade, blocos, volume_.unidade));
  }
  if (numero_por_ler_ > 0) relatorio_.erro(mensagens::linhas_por_ler(nome_, por_ler_, numero_por_ler_));
}

}  // namespace quibrel::mkdisco
