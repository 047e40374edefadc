#include "importacao.h"

#include <array>

#include "erro_fatal.h"
#include "linhas.h"
#include "mensagens.h"

namespace quibrel::mkdisco {

namespace {

constexpr char fim_de_ficheiro_dos = '\x1A';

/// The header forms of Portuguese (Portugal, Brazil) and English DIRs, in
/// code page 860.
constexpr std::array<std::string_view, 4> cabecalhos_conhecidos = {
    inicio_do_cabecalho, "Diret\xA2rio de ", "Pasta de ", "Directory of "};
constexpr std::array<std::string_view, 3> totais_conhecidos = {
    titulo_dos_totais, "Total de Arquivos na Lista:", "Total Files Listed:"};
constexpr std::array<std::string_view, 2> volumes_conhecidos = {"O volume na unidade ",
                                                                 "Volume in drive "};

std::string_view sem_brancos_a_esquerda(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  return inicio == std::string_view::npos ? std::string_view{} : texto.substr(inicio);
}

std::string_view sem_brancos(std::string_view texto) {
  texto = sem_brancos_a_esquerda(texto);
  const auto fim = texto.find_last_not_of(' ');
  return texto.substr(0, fim == std::string_view::npos ? 0 : fim + 1);
}

bool comeca_sem_caso(std::string_view texto, std::string_view inicio) {
  if (texto.size() < inicio.size()) return false;
  for (std::size_t i = 0; i < inicio.size(); ++i) {
    if (maiuscula(texto[i]) != maiuscula(inicio[i])) return false;
  }
  return true;
}

bool e_volume(std::string_view linha) {
  const std::string_view texto = sem_brancos_a_esquerda(linha);
  for (const auto forma : volumes_conhecidos) {
    if (comeca_sem_caso(texto, forma)) return true;
  }
  return false;
}

/// The path a header of any known form names, or nothing.
std::optional<std::string_view> path_de_cabecalho(std::string_view linha) {
  const std::string_view texto = sem_brancos_a_esquerda(linha);
  for (const auto forma : cabecalhos_conhecidos) {
    if (texto.starts_with(forma)) {
      const std::string_view path = sem_brancos(texto.substr(forma.size()));
      if (!path.empty()) return path;
    }
  }
  return std::nullopt;
}

bool e_totais(std::string_view linha) {
  const std::string_view texto = sem_brancos(linha);
  for (const auto forma : totais_conhecidos) {
    if (texto == forma) return true;
  }
  return false;
}

Codificacao da_pagina(int pagina) {
  switch (pagina) {
    case 437: return Codificacao::ibm437;
    case 860: return Codificacao::ibm860;
    default: return Codificacao::ibm850;
  }
}

}  // namespace

Importador::Importador(std::optional<int> pagina_de_codigo, Destino& destino)
    : pagina_de_codigo_(pagina_de_codigo), destino_(destino) {}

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
  tratar(std::move(linha));
}

void Importador::escrever(std::string_view linha) { escrever_linha(destino_, linha); }

void Importador::tratar(std::string linha) {
  const auto path = path_de_cabecalho(linha);
  switch (estado_) {
    case Estado::antes_do_volume:
      // The prompt and the command echoed before the listing.
      if (!e_volume(linha)) return;
      escrever("");
      escrever(linha);
      volume_[0] = std::move(linha);
      estado_ = Estado::serie;
      return;
    case Estado::serie:
      if (!path) {
        // The serial number's line; old DOS had none and went on empty.
        escrever(linha);
        volume_[1] = std::move(linha);
        estado_ = Estado::antes_do_cabecalho;
        return;
      }
      escrever("");
      [[fallthrough]];
    case Estado::antes_do_cabecalho:
      if (!path) return;
      escrever("");
      estado_ = Estado::blocos;
      [[fallthrough]];
    case Estado::blocos:
      if (path) {
        escrever(cabecalho(*path));
      } else if (e_totais(linha)) {
        escrever(titulo_dos_totais);
        estado_ = Estado::totais;
        linhas_de_totais_por_copiar_ = linhas_depois_dos_totais;
      } else {
        escrever(linha);
      }
      return;
    case Estado::totais:
      escrever(linha);
      if (--linhas_de_totais_por_copiar_ == 0) estado_ = Estado::blocos;
      return;
  }
}

void Importador::terminar(Relatorio& relatorio, std::string_view nome) {
  if (!codificacao_decidida_) decidir_codificacao();
  if (conversor_continuo_) {
    std::string convertido;
    conversor_continuo_->terminar(convertido);
    juntar(convertido);
  }
  if (!linha_.empty() || linha_cortada_) acabar_linha();
  if (estado_ == Estado::antes_do_volume) {
    throw ErroFatal(mensagens::nao_e_captura(nome));
  }
  if (estado_ == Estado::serie) escrever("");
  if (estado_ == Estado::serie || estado_ == Estado::antes_do_cabecalho) {
    escrever("");
    relatorio.aviso(mensagens::captura_sem_cabecalhos(nome));
  }
  if (linhas_cortadas_ > 0) {
    relatorio.aviso(mensagens::linhas_cortadas(nome, linhas_cortadas_, maximo_da_linha_importada));
  }
}

}  // namespace quibrel::mkdisco
