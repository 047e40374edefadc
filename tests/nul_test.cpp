// A NUL byte in a data file or a command line is an ordinary byte: it is
// kept, compared and written like any other, and never ends a text early.

#include <gtest/gtest.h>

#include <string>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;
using namespace std::string_literals;

const std::string entrada_com_nul = "01-02-1993  10:00                 1.000 A\0B.TXT\n"s;
/// C:\ and C:\A<NUL>B, and a VER text with a NUL inside.
const Ficheiros com_nul = {
    {"DISCO.TXT", inicio_da_listagem + bloco("C:\\", 1) + cabecalho("C:\\A\0B"s) + "\n" +
                      entrada_com_nul + "\n" + totais},
    {"VER.TXT", "vers\0o\r\n"s},
};

struct Caso {
  std::string linha;
  std::string escrito;
};

TEST(Nul, IsComparedAndWrittenLikeAnyOtherByte) {
  const Caso casos[] = {
      // The header names C:\A<NUL>B, not C:\A: the NUL is part of the name.
      {"cd a\0b"s, "C:\\A\0B > "s},
      {"cd a"s, "Direct\xA2rio inv\xA0lido\n\nC:\\ > "s},
      {"cd a\0"s, "Direct\xA2rio inv\xA0lido\n\nC:\\ > "s},
      // DIR writes the block with its NUL byte.
      {"cd a\0b\ndir"s, "C:\\A\0B > "s + volume_escrito + cabecalho("C:\\A\0B"s) + "\n" + entrada_com_nul +
                            "\nC:\\A\0B > "s},
      {"ver"s, "vers\0o\n"s + totais + "\nC:\\ > "},
      // A command word is still found around a NUL, and an exact one is not matched.
      {"\0dir\0"s, volume_escrito + bloco("C:\\", 1) + "C:\\ > "},
      {"exit\0"s, "Comando ou nome de ficheiro inv\xA0lido\n\nC:\\ > "s},
      {"delay 7\0" "9"s, "C:\\ > Atrazo do sistema: 7\nC:\\ > "s},
  };
  for (const Caso& caso : casos) {
    std::string guiao = caso.linha + "\n";
    if (caso.linha.starts_with("delay")) guiao += "delay\n";
    Sessao sessao(com_nul, guiao);
    EXPECT_EQ(sessao.correr(), "C:\\ > " + caso.escrito + fim) << caso.linha;
  }
}

}  // namespace
}  // namespace quibrel
