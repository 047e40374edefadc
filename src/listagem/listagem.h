#pragma once

// The rules of a listing file, shared by the shell and by the tool that
// writes listings. Plain text rules: nothing here reads a file.

#include <cstddef>
#include <string>
#include <string_view>

#include "listagem/caixa.h"

namespace quibrel {

/// The three data files, by the names they have in the working directory.
inline constexpr std::string_view nome_disco = "DISCO.TXT";
inline constexpr std::string_view nome_disco_oculto = "DISCOH.TXT";
inline constexpr std::string_view nome_ver = "VER.TXT";

/// Capacities of the line pieces a listing is read in: 80 or 255 bytes at most.
inline constexpr std::size_t capacidade_curta = 81;
inline constexpr std::size_t capacidade_longa = 256;

/// A header line is this, then the directory's path, then LF.
inline constexpr std::string_view inicio_do_cabecalho = "Direct\xA2rio de ";
/// The searches look closely only at lines that hold these bytes. The "ó" of
/// "Direct\xA2rio": upper-casing leaves it alone, so every header holds it as
/// the file writes it, and few other lines do.
inline constexpr char ancora_do_cabecalho = '\xA2';
/// The "l" of "Total" and "listados": listings write names in capitals, and
/// the small letters of a block ("Direct\xA2rio de", "ficheiro(s)", "bytes")
/// hold no "l".
inline constexpr char ancora_dos_totais = 'l';
/// The first line of the totals section, matched byte for byte.
inline constexpr std::string_view linha_de_totais = "Total de ficheiros listados:\n";
/// The lines of the totals section after that line: files, then folders.
inline constexpr int linhas_depois_dos_totais = 2;

/// The header line that the listing holds for `path`, upper-cased, ready
/// for `e_cabecalho`.
std::string cabecalho_esperado(std::string_view path);

/// Whether `pedaco`, upper-cased, is exactly `esperado` (line end included).
bool e_cabecalho(std::string_view pedaco, std::string_view esperado);

/// The path a header line names, as the file writes it.
std::string_view path_do_cabecalho(std::string_view cabecalho);

}  // namespace quibrel
