// D: and the other letters in the extended mode: the root of another drive
// the picture holds.

#include <gtest/gtest.h>

#include <string>

#include "listagens_teste.h"
#include "sessao_teste.h"

namespace quibrel {
namespace {

using namespace teste;

TEST(Unidade, GoesToTheRootOfADriveThePictureHolds) {
  const std::string dois = inicio_da_listagem + bloco("C:\\", 1) + bloco("d:\\", 1) + totais;
  Sessao sessao({{"DISCO.TXT", dois}}, "d:\nCD \\DOS\nE:\nc:\n");
  sessao.shell->modo = Modo::alargado;
  EXPECT_EQ(sessao.correr(), "C:\\ > d:\\ > Direct\xA2rio inv\xA0lido\n\nd:\\ > Especifica\x87\x84o de unidade inv\xA0lida\n\nd:\\ > C:\\ > " + fim);
  // The drive already current keeps its folder.
  Sessao na_pasta({{"DISCO.TXT", dois}}, "C:\n");
  na_pasta.shell->modo = Modo::alargado;
  na_pasta.shell->path = "C:\\DOS";
  EXPECT_EQ(na_pasta.correr(), "C:\\DOS > C:\\DOS > " + fim);
}

}  // namespace
}  // namespace quibrel
