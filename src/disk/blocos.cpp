#include "disk/blocos.h"

#include <algorithm>

#include "ficheiros/procura_de_bytes.h"
#include "listagem/entrada.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

constexpr std::size_t pedaco_de_texto = capacidade_longa - 1;
constexpr char ctrl_z = '\x1a';
constexpr std::size_t palavra = 64;

char outra_caixa(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
/// A block ends at its second empty line.
constexpr int vazias_por_bloco = 2;
/// How far the next line that may hold the name must be before the quick
/// pass looks back from it rather than reading on to it.
constexpr std::size_t longe_para_tras = 4096;
/// How far back from there it looks for two empty lines.
constexpr std::size_t procura_para_tras = 64 * 1024;

/// An empty line, as a text-mode reader reads it: its LF, after a CR or not.
bool vazia(std::string_view linha) { return linha.empty() || linha == "\r"; }

/// The last two bytes of the name's end after its last dot (or its one
/// byte): every line that may hold such a name holds them side by side,
/// whichever way the listing writes the name.
bytes::Par par_do_nome(std::string_view fim) {
  const std::size_t ponto = fim.rfind('.');
  const std::string_view depois = ponto == std::string_view::npos ? fim : fim.substr(ponto + 1);
  if (depois.size() < 2) return bytes::Par(depois.back(), depois.back(), 0);
  return bytes::Par(depois[depois.size() - 2], depois.back(), 1);
}

}  // namespace

bool LinhasParaTras::anterior(std::string_view& linha) {
  if (cursor_ <= inicio_) return false;
  const std::size_t lf = cursor_ - 1;
  const std::size_t antes = bytes::ultimo(linhas_.substr(inicio_, lf - inicio_), '\n');
  cursor_ = antes == bytes::nenhum ? inicio_ : inicio_ + antes + 1;
  linha = linhas_.substr(cursor_, lf - cursor_);
  return true;
}

bool LinhasParaTras::ate_ao_par(const bytes::Par& par) {
  const std::size_t achado = bytes::ultimo_par(linhas_.substr(inicio_, cursor_ - inicio_), par);
  if (achado == bytes::nenhum) return false;
  cursor_ = inicio_ + achado + bytes::primeiro(linhas_.substr(inicio_ + achado), '\n') + 1;
  return true;
}

BlocosDaListagem::BlocosDaListagem(LeitorTexto& leitor, std::string_view base, bool abaixo)
    : leitor_(leitor), esperado_(cabecalho_esperado(base)), abaixo_(abaixo), base_e_raiz_(base.ends_with('\\')) {
  esperado_.pop_back();
}

bool BlocosDaListagem::e_cabecalho_da_base(std::string_view pedaco) const {
  return pedaco.ends_with('\n') && e_cabecalho_da_base_sem_fim(pedaco.substr(0, pedaco.size() - 1));
}

bool BlocosDaListagem::e_cabecalho_da_base_sem_fim(std::string_view texto) const {
  if (texto.size() < esperado_.size() ||
      !std::equal(esperado_.begin(), esperado_.end(), texto.begin(),
                  [](char esperado, char lido) { return esperado == maiuscula(lido); })) {
    return false;
  }
  const std::string_view resto = texto.substr(esperado_.size());
  // C:\DOS holds C:\DOS\UTIL, not C:\DOSSHELL.
  return resto.empty() || (abaixo_ && (base_e_raiz_ || resto.front() == '\\'));
}

std::optional<BlocosDaListagem::Linha> BlocosDaListagem::ler_linha() {
  if (vazia_pendente_) {
    vazia_pendente_ = false;
    return Linha{{}, {}, true};
  }
  if (depois_de_saltar_) {
    // One line, where the reader stopped: a batch would gather the lines
    // the next pass goes over by itself.
    depois_de_saltar_ = false;
    return ler_pedacos();
  }
  if (lote_.empty()) lote_ = leitor_.ler_pedacos_cheios(capacidade_longa);
  if (lote_.empty()) return ler_pedacos();
  // Every line of the batch ends with its LF, and none is a whole number
  // of pieces long.
  const std::size_t lf = bytes::primeiro(lote_, '\n');
  const std::size_t inicio_do_ultimo = lf / pedaco_de_texto * pedaco_de_texto;
  Linha linha{lote_.substr(0, std::min(lf, maior_linha)), lote_.substr(inicio_do_ultimo, lf + 1 - inicio_do_ultimo),
              false, lf > maior_linha};
  lote_.remove_prefix(lf + 1);
  return linha;
}

std::optional<BlocosDaListagem::Linha> BlocosDaListagem::ler_pedacos() {
  longa_.clear();
  bool algum = false;
  std::size_t comprimento = 0;
  for (;;) {
    const auto pedaco = leitor_.ler_pedaco(capacidade_longa);
    if (!pedaco) {
      // The last line, without a line end: its last piece is no header.
      if (!algum) return std::nullopt;
      return Linha{longa_, {}, false, comprimento > maior_linha};
    }
    if (*pedaco == "\n") {
      if (!algum) return Linha{{}, {}, true};
      // A line of whole pieces: its line end is an empty piece of its own.
      vazia_pendente_ = true;
      return Linha{longa_, {}, false, comprimento > maior_linha};
    }
    algum = true;
    const bool acabou = pedaco->back() == '\n';
    const std::string_view texto = acabou ? pedaco->substr(0, pedaco->size() - 1) : *pedaco;
    comprimento += texto.size();
    if (longa_.size() < maior_linha) longa_.append(texto.substr(0, maior_linha - longa_.size()));
    if (acabou) {
      ultimo_.assign(*pedaco);
      return Linha{longa_, ultimo_, false, comprimento > maior_linha};
    }
  }
}

void BlocosDaListagem::saltar_ate_cabecalho() {
  if (vazia_pendente_) return;
  if (lote_.empty()) {
    leitor_.saltar_linhas_sem_bytes(ancora_do_cabecalho, ancora_do_cabecalho, capacidade_longa);
    depois_de_saltar_ = true;
    return;
  }
  const std::size_t ancora = bytes::primeiro(lote_, ancora_do_cabecalho);
  if (ancora == bytes::nenhum) {
    lote_ = {};
    return;
  }
  const std::size_t lf = bytes::ultimo(lote_.substr(0, ancora), '\n');
  lote_.remove_prefix(lf == bytes::nenhum ? 0 : lf + 1);
}

bool BlocosDaListagem::ler_fora_do_bloco() {
  saltar_ate_cabecalho();
  const auto linha = ler_linha();
  if (!linha) return false;
  if (linha->vazia || !e_cabecalho_da_base(linha->ultimo_pedaco)) return true;
  path_ = path_do_cabecalho(linha->ultimo_pedaco);
  cabecalho_por_ler_ = false;
  no_bloco_ = true;
  vazias_ = 0;
  return true;
}

std::optional<std::string_view> BlocosDaListagem::proximo_bloco() {
  while (proxima_linha()) {
  }
  while (!no_bloco_) {
    if (!ler_fora_do_bloco()) return std::nullopt;
  }
  return path_;
}

void BlocosDaListagem::saltar_linhas_sem(std::string_view fim) {
  // A name that ends so holds its last byte, in either case: only lines
  // that hold it are looked at. No empty line is passed over, so the block
  // cannot end among them.
  const char ultimo = fim.back();
  const char outro = outra_caixa(ultimo);
  if (lote_.empty()) {
    leitor_.saltar_linhas_sem_bytes(ultimo, outro, capacidade_longa);
    depois_de_saltar_ = true;
    return;
  }
  while (!lote_.empty()) {
    const std::size_t achado = bytes::primeiro(lote_, ultimo, outro);
    if (achado == bytes::nenhum) {
      lote_ = {};
      return;
    }
    const std::size_t lf_antes = bytes::ultimo(lote_.substr(0, achado), '\n');
    const std::size_t inicio = lf_antes == bytes::nenhum ? 0 : lf_antes + 1;
    const std::size_t lf = achado + bytes::primeiro(lote_.substr(achado), '\n');
    if (pode_acabar_em(lote_.substr(inicio, lf - inicio), fim)) {
      lote_.remove_prefix(inicio);
      return;
    }
    lote_.remove_prefix(lf + 1);
  }
}

std::optional<std::string_view> BlocosDaListagem::proxima_linha(std::string_view fim) {
  while (no_bloco_) {
    if (!fim.empty() && !vazia_pendente_) saltar_linhas_sem(fim);
    const auto linha = ler_linha();
    if (!linha) {
      no_bloco_ = false;
      break;
    }
    if (linha->vazia) {
      if (++vazias_ == vazias_por_bloco) no_bloco_ = false;
      continue;
    }
    if (!linha->longa_demais && pode_acabar_em(linha->texto, fim)) return linha->texto;
  }
  return std::nullopt;
}

std::string_view BlocosDaListagem::path_do_ultimo_bloco() {
  if (cabecalho_por_ler_) {
    path_ = path_do_cabecalho(cabecalho_);
    cabecalho_por_ler_ = false;
  }
  return path_;
}

std::optional<std::string_view> BlocosDaListagem::proximo_bloco_que_pode_ter(std::string_view fim) {
  if (fim.empty()) return proximo_bloco();
  while (proxima_linha()) {
  }
  while (!no_bloco_) {
    if (lote_.empty() && !vazia_pendente_) {
      passar_blocos_sem(fim);
      if (no_bloco_) break;
    }
    // One line the usual way, where the quick pass could not read on.
    if (!ler_fora_do_bloco()) return std::nullopt;
  }
  return path_do_ultimo_bloco();
}

bool BlocosDaListagem::linha_simples(std::string_view linhas, std::size_t inicio, std::size_t posicao, std::size_t& lf,
                                     std::string_view& texto) const {
  lf = posicao + bytes::primeiro(linhas.substr(posicao), '\n');
  const std::size_t antes = bytes::ultimo(linhas.substr(inicio, posicao - inicio), '\n');
  const std::size_t comeco = antes == bytes::nenhum ? inicio : inicio + antes + 1;
  texto = linhas.substr(comeco, lf - comeco);
  // One piece: shorter than a piece's text even with its CR.
  if (texto.size() >= pedaco_de_texto) return false;
  const std::size_t estranho = bytes::primeiro(texto, '\r', ctrl_z);
  if (estranho == bytes::nenhum) return true;
  if (estranho + 1 != texto.size() || texto[estranho] != '\r') return false;
  texto.remove_suffix(1);
  return true;
}

bool BlocosDaListagem::passar_blocos_sem(std::string_view fim) {
  const char ultimo = fim.back();
  const bytes::detalhe::Igual<3> procurados(ultimo, outra_caixa(ultimo), ctrl_z);
  const bytes::Par nome = par_do_nome(fim);
  // From `inicio`, which starts a line, on: all that stands before it has
  // been read.
  std::size_t inicio = 0;
  // The whole lines held; a LF is looked for only in the bytes that came
  // after those held before.
  std::string_view linhas;
  const auto medir = [&](std::size_t ja_vistos) {
    const std::string_view guardados = leitor_.guardados();
    const std::size_t ultimo_lf = bytes::ultimo(guardados.substr(ja_vistos), '\n');
    linhas = guardados.substr(0, ultimo_lf == bytes::nenhum ? 0 : ja_vistos + ultimo_lf + 1);
  };
  medir(0);
  for (;;) {
    if (inicio >= linhas.size()) {
      leitor_.passar(inicio);
      inicio = 0;
      const std::size_t ja_vistos = leitor_.guardados().size();
      if (!leitor_.ler_mais()) return false;
      medir(ja_vistos);
      continue;
    }
    // Up to the next line that may hold the name, or that is not read as
    // it stands, no line can: what a block is there is told by its last
    // lines alone, where they show it. Where such lines come close together,
    // the rest of the held lines is read on, each line as it comes.
    std::size_t ate = linhas.size();
    const std::size_t achado = bytes::primeiro_par(linhas.substr(inicio), nome);
    if (achado == bytes::nenhum || achado >= longe_para_tras) {
      std::size_t linha_achada = linhas.size();
      if (achado != bytes::nenhum) {
        const std::size_t posicao = inicio + achado;
        ate = posicao + bytes::primeiro(linhas.substr(posicao), '\n') + 1;
        const std::size_t antes = bytes::ultimo(linhas.substr(inicio, achado), '\n');
        linha_achada = antes == bytes::nenhum ? inicio : inicio + antes + 1;
      }
      inicio = saltar_pelo_fim(linhas, inicio, linha_achada);
    }
    switch (avancar(linhas, inicio, ate, fim, procurados)) {
      case Passagem::ate_ao_fim: break;
      case Passagem::linha_possivel: leitor_.passar(inicio); return true;
      case Passagem::parou: leitor_.passar(inicio); return false;
    }
  }
}

bool BlocosDaListagem::pode_ser_cabecalho(std::string_view linha) const {
  if (bytes::primeiro(linha, ancora_do_cabecalho) == bytes::nenhum) return false;
  if (linha.size() >= pedaco_de_texto) return true;
  if (linha.ends_with('\r')) linha.remove_suffix(1);
  return e_cabecalho_da_base_sem_fim(linha);
}

std::size_t BlocosDaListagem::saltar_pelo_fim(std::string_view linhas, std::size_t inicio, std::size_t fim) {
  LinhasParaTras para_tras(linhas, inicio, fim);
  const std::size_t depois = depois_de_duas_vazias(para_tras);
  if (depois == bytes::nenhum) return inicio;
  std::string_view cabecalho;
  if (!ultimo_cabecalho(para_tras, cabecalho)) return inicio;
  if (cabecalho.data() != nullptr) {
    if (!lido_como_cabecalho(para_tras)) return inicio;
    if (cabecalho.ends_with('\r')) cabecalho.remove_suffix(1);
    cabecalho_.assign(cabecalho);
    cabecalho_ += '\n';
    cabecalho_por_ler_ = true;
  }
  no_bloco_ = false;
  return depois;
}

// Two empty lines with no header between end any block: after the later
// of the last such two, no block is open, whatever stood before.
std::size_t BlocosDaListagem::depois_de_duas_vazias(LinhasParaTras& para_tras) const {
  std::size_t vazia_seguinte = bytes::nenhum;
  std::string_view linha;
  // Not within a block longer than that: its lines are read on.
  while (para_tras.recuados() <= procura_para_tras && para_tras.anterior(linha)) {
    if (vazia(linha)) {
      if (vazia_seguinte != bytes::nenhum) return vazia_seguinte;
      vazia_seguinte = para_tras.onde() + linha.size() + 1;
    } else if (pode_ser_cabecalho(linha)) {
      vazia_seguinte = bytes::nenhum;
    }
  }
  return bytes::nenhum;
}

// Any header of the base, as a line or a long line's last piece, holds the
// anchor and the base's last byte that far after it.
bool BlocosDaListagem::ultimo_cabecalho(LinhasParaTras& para_tras, std::string_view& cabecalho) const {
  const bytes::Par da_base(ancora_do_cabecalho, esperado_.back(),
                           esperado_.size() - 1 - esperado_.find(ancora_do_cabecalho));
  std::string_view linha;
  while (para_tras.ate_ao_par(da_base) && para_tras.anterior(linha)) {
    if (pode_ser_cabecalho(linha)) {
      // A long line's last piece would have to be read as pieces are.
      if (linha.size() >= pedaco_de_texto) return false;
      cabecalho = linha;
      return true;
    }
  }
  return true;
}

// Two empty lines before it, with no header between or after them, close
// what was open; with none, what was open where the lines start is known.
bool BlocosDaListagem::lido_como_cabecalho(LinhasParaTras& para_tras) const {
  bool uma_vazia = false;
  std::string_view linha;
  while (para_tras.anterior(linha)) {
    if (vazia(linha)) {
      if (uma_vazia) return true;
      uma_vazia = true;
    } else if (pode_ser_cabecalho(linha)) {
      return false;
    }
  }
  return !no_bloco_;
}

BlocosDaListagem::Passagem BlocosDaListagem::avancar(std::string_view linhas, std::size_t& inicio, std::size_t ate,
                                                     std::string_view fim, const bytes::detalhe::Igual<3>& procurados) {
  while (inicio < ate) {
    const Passagem passagem =
        no_bloco_ ? avancar_no_bloco(linhas, inicio, ate, fim, procurados) : avancar_fora_do_bloco(linhas, inicio, ate);
    if (passagem != Passagem::ate_ao_fim) return passagem;
  }
  return Passagem::ate_ao_fim;
}

BlocosDaListagem::Passagem BlocosDaListagem::avancar_fora_do_bloco(std::string_view linhas, std::size_t& inicio,
                                                                   std::size_t ate) {
  const std::size_t achado = bytes::primeiro(linhas.substr(inicio, ate - inicio), ancora_do_cabecalho, ctrl_z);
  if (achado == bytes::nenhum) {
    inicio = ate;
    return Passagem::ate_ao_fim;
  }
  std::size_t lf = 0;
  std::string_view texto;
  if (!linha_simples(linhas, inicio, inicio + achado, lf, texto)) {
    inicio = static_cast<std::size_t>(texto.data() - linhas.data());
    return Passagem::parou;
  }
  lido_.assign(texto);
  lido_ += '\n';
  if (e_cabecalho_da_base(lido_)) {
    std::swap(cabecalho_, lido_);
    cabecalho_por_ler_ = true;
    no_bloco_ = true;
    vazias_ = 0;
  }
  inicio = lf + 1;
  return Passagem::ate_ao_fim;
}

// Words of 64 bytes, from the line's start, up to the first empty line,
// line that may hold the name, or line not plain.
BlocosDaListagem::Passagem BlocosDaListagem::avancar_no_bloco(std::string_view linhas, std::size_t& inicio,
                                                              std::size_t ate, std::string_view fim,
                                                              const bytes::detalhe::Igual<3>& procurados) {
  std::uint64_t lfs_antes = std::uint64_t{1} << 63;
  std::uint64_t crs_antes = 0;
  std::size_t inicio_da_linha = inicio;
  for (std::size_t base = inicio; base < ate; base += palavra) {
    const std::size_t validos = std::min(palavra, ate - base);
    const std::uint64_t validas = validos == palavra ? ~std::uint64_t{0} : (std::uint64_t{1} << validos) - 1;
    bytes::Marcas64 m;
    if (validos == palavra) {
      m = bytes::marcar_64(linhas.data() + base, procurados);
    } else {
      char copia[palavra] = {};
      std::copy_n(linhas.data() + base, validos, copia);
      m = bytes::marcar_64(copia, procurados);
      m.lfs &= validas;
      m.crs &= validas;
      m.outros &= validas;
    }
    if (m.lfs != 0 && base + static_cast<std::size_t>(std::countr_zero(m.lfs)) - inicio_da_linha >= pedaco_de_texto) {
      inicio = inicio_da_linha;
      return Passagem::parou;
    }
    const std::uint64_t lf_antes = (m.lfs << 1) | (lfs_antes >> 63);
    const std::uint64_t cr_antes = (m.crs << 1) | (crs_antes >> 63);
    const std::uint64_t lf_dois_antes = (m.lfs << 2) | (lfs_antes >> 62);
    const std::uint64_t vazias = m.lfs & (lf_antes | (cr_antes & lf_dois_antes));
    // A CR with no LF after it: the bit of the byte after it.
    const std::uint64_t crs_soltos = cr_antes & ~m.lfs & validas;
    const std::uint64_t marcas = vazias | crs_soltos | m.outros;
    if (marcas == 0) {
      if (m.lfs != 0) inicio_da_linha = base + palavra - static_cast<std::size_t>(std::countl_zero(m.lfs));
      lfs_antes = m.lfs;
      crs_antes = m.crs;
      continue;
    }
    const std::size_t bit = static_cast<std::size_t>(std::countr_zero(marcas));
    const std::uint64_t este = std::uint64_t{1} << bit;
    const Marca marca = (vazias & este) ? Marca::vazia : (crs_soltos & este) ? Marca::cr_solto : Marca::outra;
    return na_marca(linhas, inicio, base + bit, marca, fim);
  }
  inicio = ate;
  return Passagem::ate_ao_fim;
}

BlocosDaListagem::Passagem BlocosDaListagem::na_marca(std::string_view linhas, std::size_t& inicio, std::size_t posicao,
                                                      Marca marca, std::string_view fim) {
  std::size_t lf = 0;
  std::string_view texto;
  switch (marca) {
    case Marca::vazia:
      if (++vazias_ == vazias_por_bloco) no_bloco_ = false;
      inicio = posicao + 1;
      return Passagem::ate_ao_fim;
    case Marca::cr_solto:
      linha_simples(linhas, inicio, posicao - 1, lf, texto);
      inicio = static_cast<std::size_t>(texto.data() - linhas.data());
      return Passagem::parou;
    case Marca::outra:
      break;
  }
  const bool simples = linha_simples(linhas, inicio, posicao, lf, texto);
  const std::size_t comeco = static_cast<std::size_t>(texto.data() - linhas.data());
  if (!simples || pode_acabar_em(texto, fim)) {
    inicio = comeco;
    return simples ? Passagem::linha_possivel : Passagem::parou;
  }
  inicio = lf + 1;
  return Passagem::ate_ao_fim;
}

}  // namespace quibrel
