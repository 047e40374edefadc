#include "disk/completar_cd.h"

#include <algorithm>
#include <tuple>

#include "disk/comandos.h"
#include "disk/listagem.h"

namespace quibrel {

namespace {

bool iguais_sem_caixa(char a, char b) { return maiuscula(a) == maiuscula(b); }

bool comeca_por(std::string_view texto, std::string_view inicio) {
  return texto.size() >= inicio.size() &&
         std::equal(inicio.begin(), inicio.end(), texto.begin(), iguais_sem_caixa);
}

/// How long a start all `nomes` share, a-z case aside.
std::size_t inicio_comum(const std::vector<std::string>& nomes) {
  std::size_t comum = nomes.front().size();
  for (const std::string& nome : nomes) {
    const auto diferenca = std::mismatch(nome.begin(), nome.begin() + std::min(comum, nome.size()),
                                         nomes.front().begin(), iguais_sem_caixa);
    comum = static_cast<std::size_t>(diferenca.first - nome.begin());
  }
  return comum;
}

}  // namespace

std::vector<std::string> directorios_abaixo(LeitorTexto& disco, std::string_view base,
                                            std::string_view parcial) {
  std::vector<std::string> nomes;
  std::string linha;
  while (disco.ler_pedaco(linha, capacidade_longa)) {
    // Only whole header lines name a directory, as for CD itself.
    if (linha.back() != '\n' || linha.size() <= inicio_do_cabecalho.size() ||
        !comeca_por(linha, inicio_do_cabecalho)) {
      continue;
    }
    const std::string_view path = path_do_cabecalho(linha);
    if (!comeca_por(path, base)) continue;
    const std::string_view nome = path.substr(base.size());
    if (nome.empty() || nome.find('\\') != std::string_view::npos || !comeca_por(nome, parcial)) {
      continue;
    }
    nomes.emplace_back(nome);
  }
  std::sort(nomes.begin(), nomes.end(), [](const std::string& a, const std::string& b) {
    std::string ma = a;
    std::string mb = b;
    passar_a_maiusculas(ma);
    passar_a_maiusculas(mb);
    return std::tie(ma, a) < std::tie(mb, b);
  });
  nomes.erase(std::unique(nomes.begin(), nomes.end()), nomes.end());
  return nomes;
}

std::optional<Completacao> completar_cd(FicheirosDados& ficheiros, std::string_view path, std::string_view linha) {
  if (!e_cd_com_argumento(linha)) return std::nullopt;
  // The text up to its last backslash leads to the directory; the rest is
  // the start of a name in it.
  const std::size_t barra = linha.rfind('\\');
  const std::size_t inicio_do_nome = barra == std::string_view::npos ? 3 : barra + 1;
  const std::string_view parcial = linha.substr(inicio_do_nome);
  const std::string base = path_tentada(std::string(path), linha.substr(0, inicio_do_nome));
  if (base.size() > maximo_de_caracteres) return std::nullopt;

  auto disco = ficheiros.abrir(nome_disco);
  if (!disco) return std::nullopt;
  std::vector<std::string> nomes = directorios_abaixo(*disco, base, parcial);
  if (nomes.empty()) return std::nullopt;
  const std::size_t comum = inicio_comum(nomes);
  if (nomes.size() == 1 || comum > parcial.size()) {
    return Completacao{parcial.size(), nomes.front().substr(0, comum), {}};
  }
  return Completacao{0, {}, std::move(nomes)};
}

}  // namespace quibrel
