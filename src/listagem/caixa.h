#pragma once

// The shell's letter case: a-z and A-Z are one letter, every other byte is
// only itself. The header test and CD's completion compare by it, and
// quibrel-mkdisco must tell names apart by it exactly as the shell will.

#include <cstddef>
#include <string>
#include <string_view>

namespace quibrel {

/// a-z become A-Z; every other byte is left alone.
inline char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
void passar_a_maiusculas(std::string& texto);
std::string maiusculas_de(std::string_view texto);

/// Whether `a` and `b` are the same text, a-z case aside.
bool igual_sem_caso(std::string_view a, std::string_view b);
/// Whether `texto` starts with `inicio`, a-z case aside.
bool comeca_sem_caso(std::string_view texto, std::string_view inicio);
/// How long a start `a` and `b` share, a-z case aside.
std::size_t inicio_comum_sem_caso(std::string_view a, std::string_view b);
/// Whether `a` comes before `b` once both are upper-cased, bytes compared
/// unsigned.
bool antes_sem_caso(std::string_view a, std::string_view b);

}  // namespace quibrel
