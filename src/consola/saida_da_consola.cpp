#include "consola/saida_da_consola.h"

#include <algorithm>
#include <utility>

namespace quibrel {

namespace {
constexpr std::size_t limite_do_que_se_junta = 64 * 1024;
/// More than a row of any window holds, in UTF-8.
constexpr std::size_t maximo_da_linha_em_curso = 4096;
/// The blank rows below the last text that are kept track of: the key
/// wait's question leaves two.
constexpr std::size_t maximo_de_fins_depois = 3;
}  // namespace

SaidaDaConsola::SaidaDaConsola(Enviar enviar, std::optional<EcraDos> ecra)
    : enviar_(std::move(enviar)), ecra_(std::move(ecra)) {}

void SaidaDaConsola::dar_lugar(std::size_t tamanho) {
  // A piece above the limit is still taken whole, after what was there has gone.
  if (por_enviar_.size() + tamanho > limite_do_que_se_junta) descarregar();
}

void SaidaDaConsola::escrever(std::string_view cp860) {
  // What goes out at once stays within what is joined: a long stretch of
  // a listing is sent in slices of that size, as shorter ones are.
  while (cp860.size() > limite_do_que_se_junta) {
    escrever(cp860.substr(0, limite_do_que_se_junta));
    cp860.remove_prefix(limite_do_que_se_junta);
  }
  dar_lugar(cp860.size());
  const std::size_t desde = por_enviar_.size();
  if (ecra_) {
    ecra_->desenhar(cp860, por_enviar_);
  } else {
    por_enviar_ += cp860;
  }
  seguir_a_linha(desde);
}

// Of what came, only the last row with text and the line ends after it
// count, and what follows the last line end: a long listing written at once
// is looked at from its end, not row by row.
void SaidaDaConsola::seguir_a_linha(std::size_t desde) {
  const std::string_view novo = std::string_view(por_enviar_).substr(desde);
  const std::size_t ultimo_fim = novo.rfind('\n');
  if (ultimo_fim == std::string_view::npos) {
    acrescentar_a_linha(novo);
    return;
  }
  std::size_t fim = ultimo_fim;
  std::size_t vazias = 0;
  for (; fim > 0 && novo[fim - 1] == '\n'; --fim) ++vazias;
  const std::size_t antes = fim == 0 ? std::string_view::npos : novo.rfind('\n', fim - 1);
  if (antes == std::string_view::npos) {
    // The row in progress ends there.
    acrescentar_a_linha(novo.substr(0, fim));
    if (linha_em_curso_.empty() && !linha_longa_demais_) {
      fins_depois_ += 1 + vazias;
    } else {
      // Swapped, not moved: both keep their memory, so rows written one by
      // one allocate nothing.
      if (linha_longa_demais_) {
        linha_anterior_.clear();
      } else {
        std::swap(linha_anterior_, linha_em_curso_);
      }
      fins_depois_ = 1 + vazias;
    }
  } else {
    // A row that came whole, with text: no LF stands right before its own.
    const std::string_view linha = novo.substr(antes + 1, fim - antes - 1);
    if (linha.size() > maximo_da_linha_em_curso) {
      linha_anterior_.clear();
    } else {
      linha_anterior_.assign(linha);
    }
    fins_depois_ = 1 + vazias;
  }
  linha_em_curso_.clear();
  linha_longa_demais_ = false;
  acrescentar_a_linha(novo.substr(ultimo_fim + 1));
}

void SaidaDaConsola::acrescentar_a_linha(std::string_view pedaco) {
  if (linha_longa_demais_ || linha_em_curso_.size() + pedaco.size() > maximo_da_linha_em_curso) {
    // The flag lasts until the next LF or `inicio_da_linha`, so later pieces of this row are
    // dropped too.
    linha_em_curso_.clear();
    linha_longa_demais_ = true;
    return;
  }
  linha_em_curso_ += pedaco;
}

std::string SaidaDaConsola::ultima_linha(std::string_view fim_de_linha) const {
  if (linha_longa_demais_) return {};
  if (!linha_em_curso_.empty()) return linha_em_curso_;
  std::string linhas = linha_anterior_;
  // Blank rows below it are drawn as the line ends that made them, a few.
  for (std::size_t i = 0; i < std::min(fins_depois_, maximo_de_fins_depois); ++i) linhas += fim_de_linha;
  return linhas;
}

SaidaDaConsola::IdaEVolta SaidaDaConsola::ao_fim_do_texto(std::size_t largura) const {
  if (!ecra_ || linha_longa_demais_ || !linha_em_curso_.empty() || linha_anterior_.empty() || fins_depois_ == 0 ||
      fins_depois_ > maximo_de_fins_depois) {
    return {};
  }
  // One cell a character drawn; a rung bell takes none.
  const auto celulas = static_cast<std::size_t>(std::count_if(linha_anterior_.begin(), linha_anterior_.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\a';
  }));
  if (celulas == 0 || celulas >= largura) return {};
  const std::string linhas = std::to_string(fins_depois_);
  return {"\x1b[" + linhas + "A\x1b[" + std::to_string(celulas) + "C", "\x1b[" + linhas + "B\r"};
}

void SaidaDaConsola::escrever_da_consola(std::string_view bytes) {
  dar_lugar(bytes.size());
  por_enviar_ += bytes;
}

void SaidaDaConsola::descarregar() {
  if (por_enviar_.empty()) return;
  // Emptied first: a console that ends the program from `enviar` finds
  // nothing left to send again.
  const std::string pedaco = std::exchange(por_enviar_, {});
  enviar_(pedaco);
}

void SaidaDaConsola::nova_ordem() {
  if (ecra_) ecra_->nova_ordem();
}

void SaidaDaConsola::inicio_da_linha() {
  if (ecra_) ecra_->inicio_da_linha();
  linha_em_curso_.clear();
  linha_longa_demais_ = false;
  linha_anterior_.clear();
  fins_depois_ = 0;
}

std::size_t SaidaDaConsola::coluna() const { return ecra_ ? ecra_->coluna() : 0; }

void SaidaDaConsola::mostrar_ctrl_c(std::string_view fim_de_linha) {
  if (ctrl_c_mostrado_) return;
  ctrl_c_mostrado_ = true;
  escrever("^C");
  if (fim_de_linha.empty()) return;
  // These bytes bypass the screen, so without the call below `coluna` would still count from "^C".
  escrever_da_consola(fim_de_linha);
  inicio_da_linha();
}

void ConsolaComSaida::limpar_ecra() {
  // Past the drawing: a terminal obeys this sequence.
  saida_.escrever_da_consola(sequencia_limpar_ecra);
  saida_.inicio_da_linha();
  descarregar();
}

}  // namespace quibrel
