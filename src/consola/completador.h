#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quibrel {

/// What a Tab does to the line, in code page 860.
struct Completacao {
  /// Characters before the cursor that `texto` replaces.
  std::size_t apagar = 0;
  std::string texto;
  /// The names to show when the typed text cannot grow on its own.
  std::vector<std::string> candidatos;
  bool operator==(const Completacao&) const = default;
};

/// Tab's answer for the text before the cursor (code page 860); nothing
/// when there is none.
using Completador = std::function<std::optional<Completacao>(std::string_view antes_do_cursor)>;

}  // namespace quibrel
