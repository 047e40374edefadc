#pragma once

#include <string>
#include <string_view>

// What the command-line tools put into their UTF-8 messages on standard
// error: a path or argument made harmless, and the errno in words. The
// texts themselves are each program's (shell/opcoes.cpp,
// tools/mkdisco/mensagens.cpp); the session's own are code page 860.
namespace quibrel {

/// A path or argument made safe to show on a terminal: control characters
/// (C0, DEL and C1) and bytes that are no UTF-8 become "?", and the whole
/// goes between « ».
std::string mostrar(std::string_view texto);

/// The errno in Portuguese words.
std::string descricao_do_erro(int numero);

}  // namespace quibrel
