#pragma once

#include <string>
#include <string_view>

// For the messages of the command-line tools, which are UTF-8 (the
// session's own texts are code page 860).
namespace quibrel {

/// A path or argument made safe to show on a terminal: control characters
/// become "?", and the whole goes between « ».
std::string mostrar(std::string_view texto);

/// The errno in Portuguese words.
std::string descricao_do_erro(int numero);

}  // namespace quibrel
