#include "disk/blocos.h"

#include <algorithm>

#include "ficheiros/procura_de_bytes.h"
#include "listagem/entrada.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

constexpr std::size_t pedaco_de_texto = capacidade_longa - 1;
/// A block ends at its second empty line.
constexpr int vazias_por_bloco = 2;

}  // namespace

BlocosDaListagem::BlocosDaListagem(LeitorTexto& leitor, std::string_view base, bool abaixo)
    : leitor_(leitor), esperado_(cabecalho_esperado(base)), abaixo_(abaixo), base_e_raiz_(base.ends_with('\\')) {
  esperado_.pop_back();
}

bool BlocosDaListagem::e_cabecalho_da_base(std::string_view pedaco) const {
  if (pedaco.size() <= esperado_.size() || pedaco.back() != '\n' ||
      !std::equal(esperado_.begin(), esperado_.end(), pedaco.begin(),
                  [](char esperado, char lido) { return esperado == maiuscula(lido); })) {
    return false;
  }
  const std::string_view resto = pedaco.substr(esperado_.size(), pedaco.size() - esperado_.size() - 1);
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

std::optional<std::string_view> BlocosDaListagem::proximo_bloco() {
  while (proxima_linha()) {
  }
  for (;;) {
    saltar_ate_cabecalho();
    const auto linha = ler_linha();
    if (!linha) return std::nullopt;
    if (linha->vazia || !e_cabecalho_da_base(linha->ultimo_pedaco)) continue;
    path_ = path_do_cabecalho(linha->ultimo_pedaco);
    no_bloco_ = true;
    vazias_ = 0;
    return path_;
  }
}

void BlocosDaListagem::saltar_linhas_sem(std::string_view fim) {
  // A name that ends so holds its last byte, in either case: only lines
  // that hold it are looked at. No empty line is passed over, so the block
  // cannot end among them.
  const char ultimo = fim.back();
  const char outro = ultimo >= 'A' && ultimo <= 'Z' ? static_cast<char>(ultimo - 'A' + 'a')
                     : ultimo >= 'a' && ultimo <= 'z' ? static_cast<char>(ultimo - 'a' + 'A')
                                                      : ultimo;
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

}  // namespace quibrel
