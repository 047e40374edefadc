#pragma once

// Small listings in the layout the disk commands read.

#include <string>
#include <string_view>

namespace quibrel::teste {

inline std::string cabecalho(std::string_view path) {
  return "Direct\xA2rio de " + std::string(path) + "\n";
}

inline const std::string volume_1 = " O volume na unidade C \x82 TESTE\n";
inline const std::string volume_2 = " O n\xA3mero de s\x82rie do volume \x82 1234-5678\n";
/// Lines 1 to 4 of a listing.
inline const std::string inicio_da_listagem = "\n" + volume_1 + volume_2 + "\n";
/// What DIR writes before a block: lines 1 to 4 as they stand.
inline const std::string& volume_escrito = inicio_da_listagem;

/// A block in the usual shape: header, empty line, entries, summary, empty line.
inline std::string bloco(std::string_view path, int entradas) {
  std::string texto = cabecalho(path) + "\n";
  for (int i = 1; i <= entradas; ++i) {
    texto += "01-02-1993  10:00                 1.000 F" + std::to_string(i) + ".TXT\n";
  }
  texto += "             " + std::to_string(entradas) + " ficheiro(s)          1.000 bytes\n\n";
  return texto;
}

inline const std::string totais =
    "Total de ficheiros listados:\n"
    "               8 ficheiro(s)          8.000 bytes\n"
    "               3 pasta(s)       1.000.000 bytes livres\n";

/// The root, C:\DOS and C:\DOS\UTIL, then the totals.
inline const std::string disco_usual = inicio_da_listagem + bloco("C:\\", 3) + bloco("C:\\DOS", 3) +
                                       bloco("C:\\DOS\\UTIL", 2) + totais + "\n";

/// The same text with CR LF line ends.
inline std::string com_crlf(const std::string& texto) {
  std::string resultado;
  for (char c : texto) {
    if (c == '\n') resultado += '\r';
    resultado += c;
  }
  return resultado;
}

}  // namespace quibrel::teste
