#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversao.h"
#include "destino.h"
#include "relatorio.h"
#include "saida.h"

namespace quibrel::mkdisco {

inline constexpr std::size_t maximo_do_rotulo = 11;

struct Volume {
  char unidade = 'C';
  /// Code page 860; empty for a volume without a label.
  std::string rotulo;
  std::uint32_t serie = 0;
  std::uint64_t bytes_livres = 0;
};

struct Contagem {
  std::uint64_t ficheiros = 0;
  std::uint64_t bytes = 0;
  std::uint64_t pastas = 0;
};

/// What the two listings hold in all.
struct Fotografia {
  Contagem visiveis;
  Contagem ocultos;
};

/// The label a folder gets by default: its name in upper case, cut to
/// eleven characters. `caminho` is absolute; "/" gives no label.
std::string rotulo_por_omissao(Conversor& utf8, std::string_view caminho);
/// A label given by the user, in code page 860 and cut to eleven characters.
std::string rotulo_dado(Conversor& utf8, std::string_view texto);

/// Serial number and free bytes of the file system that holds `pasta`.
/// Throws ErroFatal.
void ler_sistema_de_ficheiros(int pasta, Volume& volume);

/// Walks the folder `pasta` (an open descriptor; `caminho` names it in the
/// messages) and writes DISCO.TXT to `disco` and DISCOH.TXT to `discoh`,
/// block by block as it goes: at any moment it holds only the entries of
/// the folders from the top down to the current one. Files in `a_ignorar`
/// (the temporary output files) are left out. Problems go to `relatorio`.
Fotografia fotografar_pasta(int pasta, std::string_view caminho, const Volume& volume,
                            const std::vector<Identificador>& a_ignorar, Destino& disco,
                            Destino& discoh, Relatorio& relatorio);

}  // namespace quibrel::mkdisco
