#include "ensaio_importacao.h"

#include <algorithm>
#include <vector>

#include "destino.h"
#include "erro_fatal.h"
#include "importacao.h"
#include "listagem/listagem.h"
#include "relatorio.h"

namespace quibrel::ensaio {

namespace {

struct DestinoEmMemoria : mkdisco::Destino {
  std::string texto;
  void escrever(std::string_view bytes) override { texto += bytes; }
};

/// The picture, or nothing when the capture is refused.
std::optional<std::string> importar(std::string_view captura, std::size_t pedaco) {
  DestinoEmMemoria destino;
  mkdisco::Relatorio relatorio([](std::string_view) {}, false);
  try {
    mkdisco::Importador importador(std::nullopt, std::nullopt, destino, relatorio, "captura");
    for (std::size_t i = 0; i < captura.size(); i += pedaco) importador.alimentar(captura.substr(i, pedaco));
    importador.terminar();
  } catch (const mkdisco::ErroFatal&) {
    return std::nullopt;
  }
  return destino.texto;
}

bool comeca_sem_caso(std::string_view texto, std::string_view inicio) {
  return texto.size() >= inicio.size() &&
         std::equal(inicio.begin(), inicio.end(), texto.begin(),
                    [](char a, char b) { return maiuscula(a) == maiuscula(b); });
}

std::string na_linha(std::size_t indice, std::string_view problema) {
  return "linha " + std::to_string(indice + 1) + ": " + std::string(problema);
}

}  // namespace

std::optional<std::string> falha_da_imagem(std::string_view listagem) {
  std::vector<std::string_view> linhas;
  for (std::size_t inicio = 0; inicio < listagem.size();) {
    const auto fim = listagem.find("\r\n", inicio);
    if (fim == std::string_view::npos) return "o fim n\xC3\xA3o acaba a linha";
    linhas.push_back(listagem.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  const std::string_view totais = linha_de_totais.substr(0, linha_de_totais.size() - 1);
  std::size_t secoes = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string_view linha = linhas[i];
    for (const char c : linha) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) return na_linha(i, "um byte de controlo");
    }
    if (comeca_sem_caso(linha, inicio_do_cabecalho) && (i == 0 || !linhas[i - 1].empty())) {
      return na_linha(i, "um cabe\xC3\xA7" "alho sem linha vazia antes");
    }
    for (std::size_t corte = capacidade_longa - 1; corte < linha.size(); corte += capacidade_longa - 1) {
      if (comeca_sem_caso(linha.substr(corte), inicio_do_cabecalho)) return na_linha(i, "um cabe\xC3\xA7" "alho a meio");
    }
    if (linha.size() % (capacidade_longa - 1) == 0 && !linha.empty() && !comeca_sem_caso(linha, inicio_do_cabecalho)) {
      return na_linha(i, "uma linha que o quibrel l\xC3\xAA como duas");
    }
    const std::size_t ultimo = linha.size() - std::min(linha.size(), totais.size());
    if (linha.size() > totais.size() && ultimo % (capacidade_curta - 1) == 0 && linha.substr(ultimo) == totais) {
      return na_linha(i, "os totais a meio");
    }
    secoes += linha == totais;
  }
  if (linhas.size() < 9) return std::string("menos de nove linhas");
  if (!comeca_sem_caso(linhas[4], inicio_do_cabecalho)) return std::string("a quinta linha n\xC3\xA3o \xC3\xA9 um cabe\xC3\xA7" "alho");
  if (linhas[4].size() > capacidade_curta - 1) return std::string("a quinta linha tem mais de 80 bytes");
  if (secoes != 1) return "h\xC3\xA1 " + std::to_string(secoes) + " sec\xC3\xA7\xC3\xB5" "es de totais";
  if (linhas[linhas.size() - 4] != totais || !linhas.back().empty()) return std::string("os totais n\xC3\xA3o est\xC3\xA3o no fim");
  return std::nullopt;
}

std::optional<std::string> ensaiar_importacao(std::string_view captura) {
  const auto inteira = importar(captura, std::max<std::size_t>(captura.size(), 1));
  // Pieces of every size, from one byte on, must give the same picture.
  const std::size_t pedaco = 1 + captura.size() % 7;
  const auto aos_pedacos = importar(captura, pedaco);
  if (inteira.has_value() != aos_pedacos.has_value()) {
    return "recusada s\xC3\xB3 em peda\xC3\xA7os de " + std::to_string(pedaco);
  }
  if (!inteira) return std::nullopt;
  if (*inteira != *aos_pedacos) return "outra imagem em peda\xC3\xA7os de " + std::to_string(pedaco);
  return falha_da_imagem(*inteira);
}

}  // namespace quibrel::ensaio
