#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lines of a block that the extended commands read: its entries and
// the summary they recount. Plain text rules, as the listing writes them.
namespace quibrel {

/// One entry line, in either of the forms listings hold: quibrel-mkdisco's,
/// "dd-mm-aaaa  hh:mm", then "<DIR>" or the size with its thousands dots,
/// then the name, which runs to the end of the line; or DOS's own, the
/// name in 8 columns and the extension in 3, then "<DIR>" or the size,
/// the date and the time.
struct Entrada {
  bool pasta = false;
  std::uint64_t tamanho = 0;
  /// As DIR /B writes it: "COMMAND.COM" for DOS's "COMMAND  COM".
  std::string nome;
};

/// The entry a line (without its line end) holds; nothing for any other
/// line of a block, the summary included.
std::optional<Entrada> ler_entrada(std::string_view linha);

/// Whether the name of an entry `linha` may hold ends with `fim` (a-z case
/// aside): false only for lines that hold no such entry, so a search can
/// pass over them without reading them as entries.
bool pode_acabar_em(std::string_view linha, std::string_view fim);

/// "." and "..", which every folder lists and no bare listing shows.
bool e_ponto_ou_pai(std::string_view nome);

/// `texto` at the right of a column `largura` wide, as the listing's numbers
/// stand; a longer text pushes the column left.
std::string a_direita(std::string_view texto, std::size_t largura);

/// 1234567 as "1.234.567".
std::string com_milhares(std::uint64_t valor);

/// A block's summary, as the listing writes it, without its line end.
std::string linha_de_resumo(std::uint64_t ficheiros, std::uint64_t bytes);

}  // namespace quibrel
