#include "importacao.h"

#include <variant>

#include "captura.h"
#include "erro_fatal.h"
#include "linhas.h"
#include "mensagens.h"

namespace quibrel::mkdisco {

namespace {

constexpr char fim_de_ficheiro_dos = '\x1A';

Codificacao da_pagina(int pagina) {
  switch (pagina) {
    case 437: return Codificacao::ibm437;
    case 860: return Codificacao::ibm860;
    default: return Codificacao::ibm850;
  }
}

}  // namespace

Importador::Importador(std::optional<int> pagina_de_codigo, Destino& destino, Relatorio& relatorio,
                       std::string_view nome)
    : pagina_de_codigo_(pagina_de_codigo), escritor_(destino), relatorio_(relatorio), nome_(nome) {}

Importador::~Importador() = default;

void Importador::alimentar(std::string_view bytes) {
  if (!codificacao_decidida_) {
    // Three bytes tell every byte-order mark apart.
    const std::size_t em_falta = 3 - inicio_.size();
    inicio_.append(bytes.substr(0, em_falta));
    bytes.remove_prefix(std::min(em_falta, bytes.size()));
    if (inicio_.size() < 3) return;
    decidir_codificacao();
  }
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
  if (resto.starts_with("\xFF\xFE") || resto.starts_with("\xFE\xFF")) {
    conversor_continuo_ = std::make_unique<Conversor>(resto[0] == '\xFF' ? Codificacao::utf16le
                                                                          : Codificacao::utf16be);
    std::string convertido;
    conversor_continuo_->converter(std::string_view(resto).substr(2), convertido);
    juntar(convertido);
    return;
  }
  utf8_ = std::make_unique<Conversor>(Codificacao::utf8);
  if (resto.starts_with("\xEF\xBB\xBF")) {
    tudo_utf8_ = true;
    return;
  }
  pagina_ = std::make_unique<Conversor>(da_pagina(pagina_de_codigo_.value_or(850)));
  juntar(resto);
}

void Importador::juntar(std::string_view unidades) {
  for (const char c : unidades) {
    if (fim_de_texto_) return;
    if (c == fim_de_ficheiro_dos) {
      fim_de_texto_ = true;
    } else if (c == '\n') {
      acabar_linha();
    } else if (c == '\r') {
      // Dropped wherever it stands, as the shell reads text.
    } else if (linha_.size() < maximo_da_linha_importada) {
      linha_ += c;
    } else {
      linha_cortada_ = true;
    }
  }
}

void Importador::acabar_linha() {
  ++numero_da_linha_;
  if (linha_cortada_) ++linhas_cortadas_;
  linha_cortada_ = false;
  std::string linha;
  if (conversor_continuo_) {
    linha = std::move(linha_);
  } else {
    Conversor& conversor =
        (tudo_utf8_ || (!pagina_de_codigo_ && e_utf8(linha_))) ? *utf8_ : *pagina_;
    conversor.converter(linha_, linha);
    conversor.terminar(linha);
  }
  linha_.clear();
  // A NUL or Ctrl-Z would end the shell's reading; no DIR writes them.
  tirar_controlos(linha, false);
  tratar(linha);
}

void Importador::avisar(bool partida) {
  if (partida) relatorio_.aviso(mensagens::linha_partida(nome_, numero_da_linha_));
}

void Importador::escrever_volume() {
  escritor_.escrever_volume(volume_);
  estado_ = Estado::fora_de_bloco;
}

void Importador::fechar_bloco() {
  if (estado_ == Estado::em_bloco) escritor_.fechar_bloco();
  estado_ = Estado::fora_de_bloco;
}

void Importador::tratar_volume(const std::string& rotulo) {
  volume_.rotulo = rotulo;
  const std::size_t comprimento = rotulo.size();
  if (cortar_rotulo(volume_.rotulo)) {
    relatorio_.aviso(mensagens::rotulo_da_captura_cortado(nome_, numero_da_linha_, comprimento,
                                                          maximo_do_rotulo));
  }
  estado_ = Estado::serie;
}

void Importador::tratar_cabecalho(std::string_view path) {
  fechar_bloco();
  const std::size_t comprimento = cabecalho(path).size();
  if (comprimento >= pedaco_do_shell) {
    relatorio_.aviso(mensagens::cabecalho_longo_na_captura(nome_, numero_da_linha_, comprimento,
                                                           pedaco_do_shell));
  }
  avisar(escritor_.abrir_bloco(path));
  houve_cabecalho_ = true;
  estado_ = Estado::em_bloco;
}

void Importador::tratar(std::string_view linha) {
  const LinhaDaCaptura lida = ler_linha_da_captura(linha);
  if (estado_ == Estado::antes_do_volume) {
    // The prompt and the command echoed before the listing.
    if (const auto* volume = std::get_if<LinhaDeVolume>(&lida)) {
      volume_.unidade = volume->unidade;
      tratar_volume(volume->rotulo);
    }
    return;
  }
  if (estado_ == Estado::serie) {
    // Old DOS had no serial number, and went on without its line.
    const auto* serie = std::get_if<LinhaDeSerie>(&lida);
    if (serie) volume_.serie = serie->serie;
    escrever_volume();
    if (serie) return;
  }
  if (const auto* cabecalho_lido = std::get_if<LinhaDeCabecalho>(&lida)) {
    tratar_cabecalho(cabecalho_lido->path);
  } else if (std::holds_alternative<LinhaDosTotais>(lida)) {
    fechar_bloco();
  } else if (const auto* livres = std::get_if<LinhaDeBytesLivres>(&lida)) {
    bytes_livres_ = livres->bytes_livres;
  } else if (estado_ != Estado::em_bloco) {
    // Outside a block: what the capture says there is counted again.
  } else if (const auto* entrada = std::get_if<LinhaDeEntradaLida>(&lida)) {
    avisar(escritor_.escrever_entrada(LinhaDeEntrada{entrada->data, entrada->pasta, entrada->tamanho,
                                                     entrada->nome}));
  } else if (std::holds_alternative<OutraLinha>(lida)) {
    ++linhas_copiadas_;
    avisar(escritor_.copiar_linha(linha));
  }
}

void Importador::terminar() {
  if (!codificacao_decidida_) decidir_codificacao();
  if (conversor_continuo_) {
    std::string convertido;
    conversor_continuo_->terminar(convertido);
    juntar(convertido);
  }
  if (!linha_.empty() || linha_cortada_) acabar_linha();
  if (estado_ == Estado::antes_do_volume) throw ErroFatal(mensagens::nao_e_captura(nome_));
  if (estado_ == Estado::serie) escrever_volume();
  if (!houve_cabecalho_) {
    // The root's empty block keeps the totals off the fifth line, where
    // the shell takes the root's path from.
    relatorio_.aviso(mensagens::captura_sem_cabecalhos(nome_));
    escritor_.abrir_bloco(std::string(1, volume_.unidade) + ":\\");
    estado_ = Estado::em_bloco;
  }
  fechar_bloco();
  escritor_.escrever_totais(bytes_livres_);
  if (linhas_cortadas_ > 0) {
    relatorio_.aviso(mensagens::linhas_cortadas(nome_, linhas_cortadas_, maximo_da_linha_importada));
  }
  if (linhas_copiadas_ > 0) relatorio_.aviso(mensagens::linhas_copiadas(nome_, linhas_copiadas_));
}

}  // namespace quibrel::mkdisco
