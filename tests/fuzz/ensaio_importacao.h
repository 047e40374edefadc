#pragma once

// One input of the importer's fuzz target: a capture of DIR /S, imported
// whole and a piece at a time, and the checks every picture must pass; and
// the same input as the choices of a round trip through a capture.
// Shared by the fuzz target and the corpus test of the regular suite.

#include <optional>
#include <string>
#include <string_view>

namespace quibrel::ensaio {

/// What is wrong with the picture of `captura`, or nothing. A capture the
/// importer refuses has no picture, and nothing is wrong with that.
std::optional<std::string> ensaiar_importacao(std::string_view captura);

/// The round trip: `sorteio` chooses a tree of folders and files (names,
/// sizes, dates), a language of Windows' DIR, an encoding and a line end;
/// the tree written as that DIR /S captured it, imported, must give the
/// picture of the tree itself, without an error. What differs, or nothing.
std::optional<std::string> ensaiar_ida_e_volta(std::string_view sorteio);

/// What is wrong with `listagem` as a picture for the shell, or nothing:
/// CR LF line ends only and no other control byte, the fifth line a header
/// of at most 80 bytes, headers only at the start of a line after an empty
/// one and never in a later piece of one, one totals section, at the end.
std::optional<std::string> falha_da_imagem(std::string_view listagem);

}  // namespace quibrel::ensaio
