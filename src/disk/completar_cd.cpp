#include "disk/completar_cd.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "disk/comandos.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

/// The names a walk has handed out, by a 64-bit hash of their bytes: eight
/// bytes a name rather than the name, and no more than a million of them;
/// past that, an unseen name is handed out unkept.
class NomesVistos {
 public:
  /// Whether `nome` came before; if not, it is kept from now on.
  bool repetido(std::string_view nome) {
    const std::uint64_t chave = hash(nome);
    std::size_t i = chave & (casas_.size() - 1);
    for (; casas_[i] != 0; i = (i + 1) & (casas_.size() - 1)) {
      if (casas_[i] == chave) return true;
    }
    if (ocupadas_ >= maximo_de_nomes) return false;
    casas_[i] = chave;
    if (++ocupadas_ * 2 > casas_.size()) crescer();
    return false;
  }

 private:
  static constexpr std::size_t maximo_de_nomes = std::size_t{1} << 20;

  /// FNV-1a, with 0 kept for an empty slot.
  static std::uint64_t hash(std::string_view nome) {
    std::uint64_t h = 14695981039346656037u;
    for (const char c : nome) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return h == 0 ? 1 : h;
  }

  void crescer() {
    std::vector<std::uint64_t> antigas(casas_.size() * 2);
    antigas.swap(casas_);
    for (const std::uint64_t chave : antigas) {
      if (chave == 0) continue;
      std::size_t i = chave & (casas_.size() - 1);
      while (casas_[i] != 0) i = (i + 1) & (casas_.size() - 1);
      casas_[i] = chave;
    }
  }

  std::vector<std::uint64_t> casas_ = std::vector<std::uint64_t>(256);
  std::size_t ocupadas_ = 0;
};

/// The order of a list: a-z case aside, then as written.
bool antes_de(std::string_view a, std::string_view b) {
  if (antes_sem_caso(a, b)) return true;
  if (antes_sem_caso(b, a)) return false;
  return a < b;
}

}  // namespace

void por_cada_directorio_abaixo(LeitorTexto& disco, std::string_view base, std::string_view parcial,
                                const std::function<void(std::string_view nome)>& cada) {
  std::string linha;
  NomesVistos vistos;
  while (disco.ler_pedaco(linha, capacidade_longa)) {
    // Only whole header lines name a directory, as for CD itself.
    if (linha.back() != '\n' || linha.size() <= inicio_do_cabecalho.size() ||
        !comeca_sem_caso(linha, inicio_do_cabecalho)) {
      continue;
    }
    const std::string_view path = path_do_cabecalho(linha);
    if (!comeca_sem_caso(path, base)) continue;
    const std::string_view nome = path.substr(base.size());
    if (nome.empty() || nome.find('\\') != std::string_view::npos || !comeca_sem_caso(nome, parcial)) continue;
    // A header the listing holds twice names one directory.
    if (!vistos.repetido(nome)) cada(nome);
  }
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
  // The first names in the list's order; how many there are in all; how
  // far they all agree.
  std::vector<std::string> primeiros;
  std::size_t total = 0;
  std::size_t comum = 0;
  por_cada_directorio_abaixo(*disco, base, parcial, [&](std::string_view nome) {
    const auto onde = std::lower_bound(primeiros.begin(), primeiros.end(), nome,
                                       [](const std::string& a, std::string_view b) { return antes_de(a, b); });
    comum = total == 0 ? nome.size() : inicio_comum_sem_caso(nome, std::string_view(primeiros.front()).substr(0, comum));
    ++total;
    if (static_cast<std::size_t>(onde - primeiros.begin()) < maximo_de_nomes_mostrados) {
      primeiros.emplace(onde, nome);
      if (primeiros.size() > maximo_de_nomes_mostrados) primeiros.pop_back();
    }
  });
  if (total == 0) return std::nullopt;
  if (total == 1 || comum > parcial.size()) {
    return Completacao{parcial.size(), primeiros.front().substr(0, comum), {}};
  }
  if (total <= maximo_de_nomes_mostrados) return Completacao{0, {}, std::move(primeiros)};
  Completacao muitas;
  muitas.total = total;
  muitas.listar_todos = [&ficheiros, base, parcial = std::string(parcial)](const auto& cada) {
    if (auto de_novo = ficheiros.abrir(nome_disco)) por_cada_directorio_abaixo(*de_novo, base, parcial, cada);
  };
  return muitas;
}

}  // namespace quibrel
