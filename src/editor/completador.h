#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quibrel {

/// Hands each name in turn to `cada`.
using ListarNomes = std::function<void(const std::function<void(std::string_view nome)>& cada)>;

/// What a Tab does to the line, in code page 860.
struct Completacao {
  /// Characters before the cursor that `texto` replaces.
  std::size_t apagar = 0;
  std::string texto;
  /// The names to show when the typed text cannot grow on its own, sorted;
  /// at most a screenful of them.
  std::vector<std::string> candidatos;
  /// More names than a screenful: how many, and what lists them all, one
  /// at a time; `candidatos` is then empty.
  std::size_t total = 0;
  ListarNomes listar_todos = {};

  /// The same on screen.
  bool operator==(const Completacao& outra) const {
    return apagar == outra.apagar && texto == outra.texto && candidatos == outra.candidatos && total == outra.total;
  }
};

/// Tab's answer for the text before the cursor (code page 860); nothing
/// when there is none.
using Completador = std::function<std::optional<Completacao>(std::string_view antes_do_cursor)>;

}  // namespace quibrel
