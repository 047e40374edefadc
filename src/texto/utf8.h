#pragma once

#include <cstddef>
#include <string_view>

// The one measure of a UTF-8 character, for the typed line's conversion,
// the key wait, the tools' messages and quibrel-mkdisco's names.
namespace quibrel {

/// How many bytes the character that `primeiro` starts announces: 2 to 4
/// for a byte that starts one, else 1 (ASCII, a continuation byte, and C0,
/// C1 and F5 to FF, which start none).
std::size_t tamanho_anunciado_utf8(unsigned char primeiro);

/// How many bytes the well-formed UTF-8 character at the start of `texto`
/// takes: no overlong form, no surrogate, nothing above U+10FFFF. 1 for a
/// byte that starts none or a sequence cut short, 0 for no text.
std::size_t tamanho_do_caracter_utf8(std::string_view texto);

}  // namespace quibrel
