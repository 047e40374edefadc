#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "comum/destino.h"
#include "comum/relatorio.h"
#include "imagem/saida.h"
#include "comum/volume.h"

namespace quibrel::mkdisco {

/// At most this many folders of the walk are open at once, besides the top.
inline constexpr std::size_t maximo_de_pastas_abertas = 32;

/// The free bytes of the file system that holds `pasta`. Throws ErroFatal.
std::uint64_t bytes_livres(int pasta);

/// Walks the folder `pasta` (an open descriptor; `caminho` names it in the
/// messages) and writes DISCO.TXT to `disco` and DISCOH.TXT to `discoh`,
/// block by block as it goes: at any moment it holds only the entries of
/// the folders from the top down to the current one. Files in `a_ignorar`
/// (the temporary output files) are left out. Problems go to `relatorio`.
void fotografar_pasta(int pasta, std::string_view caminho, const Volume& volume,
                      std::uint64_t bytes_livres, const std::vector<Identificador>& a_ignorar,
                      Destino& disco, Destino& discoh, Relatorio& relatorio);

}  // namespace quibrel::mkdisco
