#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "disk/estado_shell.h"

// The commands of the extended mode, which the default mode's table does
// not hold: what a DOS of its day did beyond the shell's own commands.
namespace quibrel {

/// What a DIR line asks beyond the default DIR.
struct PedidoDir {
  /// The names to show; "*" when the line gives none.
  std::string padrao = "*";
  bool subpastas = false;  // /S
  bool nus = false;        // /B
  bool largo = false;      // /W
  bool paginar = false;    // /P
  bool ocultos = false;    // /AH
};

/// The request of an upper-cased line that starts with DIR (blanks aside)
/// and gives a pattern, /S, /B or /W; nothing for any other line, which the
/// default DIR answers as it always did.
std::optional<PedidoDir> ler_pedido_dir(std::string_view comando);

/// DIR in the extended mode: the request of `linha` (upper-cased), or the
/// default DIR.
void ver_directoria_alargada(Shell& shell, std::string_view linha);
/// DIR with a request: the entries that match in the current folder or,
/// with /S, in it and every folder below it, in one pass of the listing.
void ver_directoria_com_pedido(Shell& shell, const PedidoDir& pedido);

/// TREE, /F with the files, /A with plain ASCII for the lines.
bool e_tree(std::string_view linha);
void desenhar_arvore(Shell& shell, std::string_view linha);

/// A drive letter and a colon.
bool e_unidade(std::string_view linha);
/// Goes to the root of that drive where the picture holds it.
void mudar_de_unidade(Shell& shell, std::string_view linha);

}  // namespace quibrel
