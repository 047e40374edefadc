#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lines of a block that the extended commands read: its entries and
// the summary they recount. Plain text rules, as the listing writes them.
namespace quibrel {

/// One entry line: "dd-mm-aaaa  hh:mm", then "<DIR>" or the size with its
/// thousands dots, then the name, which runs to the end of the line.
struct Entrada {
  bool pasta = false;
  std::uint64_t tamanho = 0;
  std::string_view nome;
};

/// The entry a line (without its line end) holds; nothing for any other
/// line of a block, the summary included.
std::optional<Entrada> ler_entrada(std::string_view linha);

/// "." and "..", which every folder lists and no bare listing shows.
bool e_ponto_ou_pai(std::string_view nome);

/// 1234567 as "1.234.567".
std::string com_milhares(std::uint64_t valor);

/// A block's summary, as the listing writes it, without its line end.
std::string linha_de_resumo(std::uint64_t ficheiros, std::uint64_t bytes);

}  // namespace quibrel
