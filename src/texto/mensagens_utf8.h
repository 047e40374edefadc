#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text: how long a character is (also for the code page conversion
// of what is typed), and the messages of the command-line tools, which are
// UTF-8 (the session's own texts are code page 860).
namespace quibrel {

/// How many bytes the UTF-8 character at the start of `texto` takes: the
/// length its first byte announces when the bytes that follow bear it out,
/// else 1 (0 for no text).
std::size_t tamanho_do_caracter_utf8(std::string_view texto);

/// A path or argument made safe to show on a terminal: control characters
/// (C0, DEL and C1) and bytes that are no UTF-8 become "?", and the whole
/// goes between « ».
std::string mostrar(std::string_view texto);

/// The errno in Portuguese words.
std::string descricao_do_erro(int numero);

}  // namespace quibrel
